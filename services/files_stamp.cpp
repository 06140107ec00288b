// File stamps: what a read saw of a file, and whether the file on disk is
// still that one.
#include "services/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

uint64_t HashBytes(const uint8_t* Bytes, size_t Size, uint64_t Hash) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    for (size_t I = 0; I < Size; ++I)
        Hash = (Hash ^ Bytes[I]) * kPrime;
    return Hash;
}

// Four lanes of 8-byte words, each multiplied on its own, so that the
// processor runs them side by side; the bytes after the last whole group of
// 32 go through HashBytes.
uint64_t HashWords(const uint8_t* Bytes, size_t Size) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t Lanes[4] = {kHashStart, kHashStart ^ 1, kHashStart ^ 2, kHashStart ^ 3};
    size_t At = 0;
    for (; At + 32 <= Size; At += 32)
        for (int L = 0; L < 4; ++L) {
            uint64_t Word;
            std::memcpy(&Word, Bytes + At + 8 * L, 8);
            Lanes[L] = ((Lanes[L] ^ Word) * kMul);
            Lanes[L] ^= Lanes[L] >> 32;
        }
    uint64_t Hash = HashBytes(Bytes + At, Size - At, Size);
    for (const uint64_t Lane : Lanes)
        Hash = (Hash ^ Lane) * kMul;
    return Hash ^ (Hash >> 29);
}

TFileStamp StampOpenFile(int Fd, uint64_t Hash) {
    struct stat St;
    if (fstat(Fd, &St) != 0)
        return TFileStamp{};
    return TFileStamp{true, static_cast<uint64_t>(St.st_size), St.st_mtim.tv_sec, St.st_mtim.tv_nsec, Hash};
}

bool FileUnchanged(std::string_view GamePath, const TFileStamp& Stamp) {
    if (!Stamp.Read)
        return false;
    std::string Error;
    const int Fd = OpenRegularFile(GamePath, Stamp.Size, Error);
    if (Fd < 0)
        return false; // gone, replaced by something else, or grown
    // Size and time first: they tell most changes without reading; the hash
    // catches a writer that kept both.
    TFileStamp Now = StampOpenFile(Fd, kHashStart);
    bool Same = Now.Read && Now.Size == Stamp.Size && Now.ModifiedSec == Stamp.ModifiedSec &&
                Now.ModifiedNsec == Stamp.ModifiedNsec;
    uint64_t Total = 0;
    uint8_t Buf[65536];
    while (Same) {
        const ssize_t N = read(Fd, Buf, sizeof Buf);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0) {
            Same = N == 0;
            break;
        }
        Total += static_cast<uint64_t>(N);
        Now.Hash = HashBytes(Buf, static_cast<size_t>(N), Now.Hash);
        Same = Total <= Stamp.Size;
    }
    close(Fd);
    return Same && Total == Stamp.Size && Now.Hash == Stamp.Hash;
}
