// Archive bytes -> open -> every entry and string.
#include "archive/ResourceArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vekss::ResourceArchive archive;
    if (!archive.openBytes(std::vector<std::uint8_t>(data, data + size), "fuzz")) {
        return 0;
    }
    for (const auto& entry : archive.entries()) {
        std::vector<std::uint8_t> content;
        std::uint32_t unpacked = 0;
        archive.loadEntry(entry.name, content, unpacked);
    }
    std::string text;
    for (int id : {0, 1, 17, 500, 501, 502, 65535}) {
        archive.loadString(id, text);
    }
    (void)archive.strings();
    return 0;
}
