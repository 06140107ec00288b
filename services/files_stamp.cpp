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

namespace {

constexpr uint64_t kWordMul = 0x9E3779B97F4A7C15ull;
constexpr size_t kGroupBytes = 32; // four lanes of 8-byte words

// Four lanes, each multiplied on its own, so that the processor runs them
// side by side.
struct TWordLanes {
    uint64_t Lanes[4] = {kHashStart, kHashStart ^ 1, kHashStart ^ 2, kHashStart ^ 3};
};

// The whole groups of 32 at the start of Bytes into the lanes; the bytes taken.
size_t AddGroups(TWordLanes& H, const uint8_t* Bytes, size_t Size) {
    size_t At = 0;
    for (; At + kGroupBytes <= Size; At += kGroupBytes)
        for (int L = 0; L < 4; ++L) {
            uint64_t Word;
            std::memcpy(&Word, Bytes + At + 8 * L, 8);
            H.Lanes[L] = ((H.Lanes[L] ^ Word) * kWordMul);
            H.Lanes[L] ^= H.Lanes[L] >> 32;
        }
    return At;
}

// The bytes after the last whole group go through HashBytes; Size is the whole.
uint64_t FinishWords(const TWordLanes& H, const uint8_t* Tail, size_t TailSize, uint64_t Size) {
    uint64_t Hash = HashBytes(Tail, TailSize, Size);
    for (const uint64_t Lane : H.Lanes)
        Hash = (Hash ^ Lane) * kWordMul;
    return Hash ^ (Hash >> 29);
}

} // namespace

uint64_t HashWords(const uint8_t* Bytes, size_t Size) {
    TWordLanes H;
    const size_t At = AddGroups(H, Bytes, Size);
    return FinishWords(H, Bytes + At, Size - At, Size);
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
    const TFileStamp Now = StampOpenFile(Fd, 0);
    bool Same = Now.Read && Now.Size == Stamp.Size && Now.ModifiedSec == Stamp.ModifiedSec &&
                Now.ModifiedNsec == Stamp.ModifiedNsec;
    TWordLanes H;
    uint64_t Total = 0;
    uint8_t Buf[65536];
    size_t Held = 0; // bytes at Buf's start short of a group, hashed with the next read
    while (Same) {
        const ssize_t N = read(Fd, Buf + Held, sizeof Buf - Held);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0) {
            Same = N == 0;
            break;
        }
        Total += static_cast<uint64_t>(N);
        Held += static_cast<size_t>(N);
        const size_t Taken = AddGroups(H, Buf, Held);
        std::memmove(Buf, Buf + Taken, Held - Taken);
        Held -= Taken;
        Same = Total <= Stamp.Size;
    }
    close(Fd);
    return Same && Total == Stamp.Size && FinishWords(H, Buf, Held, Total) == Stamp.Hash;
}
