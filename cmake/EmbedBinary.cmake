# cmake -DIN=file -DOUT=header -DNAME=identifier -P EmbedBinary.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR size "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE ${OUT} "// generated, do not edit\n#pragma once\n#include <cstddef>\n#include <cstdint>\n"
  "alignas(4) static const std::uint8_t ${NAME}[${size}] = {${body}};\n")
