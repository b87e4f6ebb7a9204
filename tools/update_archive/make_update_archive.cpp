// Builds a signed update archive from data files:
//   make-update-archive <seed hex> <YYYYMMDD> <archive> <file>...
// With "--key <seed hex>" alone prints the public key to keep as the
// "Updates" setting "PublicKey".

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "updates/core/update_archive.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--key") {
        const auto seed = KeyFromHex(argv[2]);
        if (!seed) return 2;
        std::printf("%s\n", HexOfKey(PublicKeyOf(*seed)).c_str());
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: make-update-archive SEED DATE ARCHIVE FILE...\n");
        return 2;
    }
    const auto seed = KeyFromHex(argv[1]);
    if (!seed) return 2;
    std::vector<ArchiveMember> members;
    for (int i = 4; i < argc; ++i) {
        ArchiveMember member;
        member.name = std::filesystem::path(argv[i]).filename().string();
        if (!ReadWholeFile(argv[i], member.data)) return 1;
        members.push_back(std::move(member));
    }
    const auto image = WriteUpdateArchive(members, argv[2], *seed);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return out ? 0 : 1;
}
