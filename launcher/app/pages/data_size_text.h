#pragma once
// Byte counts as the pages show them: the default locale's data size with two decimals in IEC
// units (KiB, MiB, GiB).
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace sov::launcher {

inline QString data_size_text(std::uint64_t bytes) {
    const auto clamped = static_cast<qint64>(std::min<std::uint64_t>(bytes, std::numeric_limits<qint64>::max()));
    return QLocale().formattedDataSize(clamped, 2, QLocale::DataSizeIecFormat);
}

}  // namespace sov::launcher
