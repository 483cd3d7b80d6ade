#pragma once
// Recording stand-ins for what the actor system calls of the actors' other parts, the interface
// and the disc: every call goes into one log; a disc read of a sprite package gives its bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace actor_fakes {

struct World {
    std::vector<std::string> log;
    /// Bytes the package unpacker writes at the resource cursor (each byte: the resource's low byte
    /// plus its position).
    int package_bytes = 100;
};

World& world(void);
void reset(void);
int count(const std::string& prefix);
std::vector<std::string> starting_with(const std::string& prefix);
/// The resource of the last disc read.
std::int32_t last_read(void);
void set_last_read(std::int32_t resource);

}  // namespace actor_fakes
