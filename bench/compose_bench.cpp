// Composing one 640 x 480 frame of play: an opaque backdrop copy and 100
// blended 35 x 35 images, with gfx/ and, for scale, with pixman, SDL2's
// software blitter and plain memcpy of the same bytes.
//
// ComposeRatios runs the four in turn within each iteration and reports
// gfx/'s fastest frame divided by each other's (below 1: gfx/ is faster).
// Before the first timing, gfx/'s frame is checked against pixman's: the
// program stops with a message when any channel differs by more than 2.
#include "gfx/gfx.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <time.h>

namespace {

constexpr int kFrameW = 640, kFrameH = 480; // px
constexpr int kImageCount = 100;
constexpr int kImageSize = 35;                        // px, square
constexpr uint8_t kMasterAlpha = 150;                 // on every third image
constexpr int kTransparentPct = 30, kPartialPct = 20; // of each image's pixels
constexpr int kMaxChannelDiff = 2;                    // allowed gap to pixman's result

uint32_t NextRandom(uint32_t& Seed) {
    Seed = Seed * 1664525u + 1013904223u;
    return Seed >> 8;
}

// Everything each compositor works from, built once with a fixed seed.
struct TScene {
    TBitmap32 Backdrop;            // opaque
    std::vector<TBitmap32> Images; // straight alpha, blend mode
    std::vector<int> X, Y;         // px, top-left of each image
    TBitmap32 Frame;               // the frame every compositor draws into

    // pixman: the same pictures with premultiplied alpha.
    std::vector<std::vector<uint32_t>> Premultiplied;
    pixman_image_t* PixBackdrop = nullptr;
    pixman_image_t* PixFrame = nullptr;
    pixman_image_t* PixMask = nullptr; // solid master alpha
    std::vector<pixman_image_t*> PixImages;

    // SDL: surfaces over gfx/'s own pixels.
    SDL_Surface* SdlBackdrop = nullptr;
    SDL_Surface* SdlFrame = nullptr;
    std::vector<SDL_Surface*> SdlImages;
};

// An image shaped like a sprite: an opaque body, a ring of partly
// transparent edge pixels, transparent corners, in the shares above.
TBitmap32 MakeImage(uint32_t& Seed, bool Faded) {
    TBitmap32 Img;
    SetSize(Img, kImageSize, kImageSize);
    Img.DrawMode = TDrawMode::dmBlend;
    Img.MasterAlpha = Faded ? kMasterAlpha : 255;
    const int N = kImageSize * kImageSize;
    // Pixels ranked by distance from a jittered centre: the nearest are opaque.
    const double Cx = 17 + int(NextRandom(Seed) % 5) - 2, Cy = 17 + int(NextRandom(Seed) % 5) - 2;
    std::vector<int> Order(N);
    std::iota(Order.begin(), Order.end(), 0);
    const auto Dist = [&](int I) {
        const double Dx = I % kImageSize - Cx, Dy = I / kImageSize - Cy;
        return Dx * Dx + Dy * Dy;
    };
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Dist(A) < Dist(B); });
    const int Opaque = N * (100 - kTransparentPct - kPartialPct) / 100, Partial = N * kPartialPct / 100;
    const uint32_t Tint = NextRandom(Seed) & 0xFFFFFF;
    for (int Rank = 0; Rank < N; ++Rank) {
        const uint32_t A = Rank < Opaque ? 255 : Rank < Opaque + Partial ? 1 + NextRandom(Seed) % 254 : 0;
        Img.Pixels[Order[Rank]] = A << 24 | ((Tint ^ NextRandom(Seed)) & 0x3F3F3F) | (Tint & 0xC0C0C0);
    }
    return Img;
}

void ComposeGfx(TScene& S) {
    DrawTo(S.Backdrop, S.Frame, 0, 0);
    for (int I = 0; I < kImageCount; ++I)
        DrawTo(S.Images[I], S.Frame, S.X[I], S.Y[I]);
}

void ComposePixman(TScene& S) {
    pixman_image_composite32(PIXMAN_OP_SRC, S.PixBackdrop, nullptr, S.PixFrame, 0, 0, 0, 0, 0, 0, kFrameW, kFrameH);
    for (int I = 0; I < kImageCount; ++I)
        pixman_image_composite32(PIXMAN_OP_OVER, S.PixImages[I], S.Images[I].MasterAlpha == 255 ? nullptr : S.PixMask,
                                 S.PixFrame, 0, 0, 0, 0, S.X[I], S.Y[I], kImageSize, kImageSize);
}

void ComposeSdl(TScene& S) {
    SDL_BlitSurface(S.SdlBackdrop, nullptr, S.SdlFrame, nullptr);
    for (int I = 0; I < kImageCount; ++I) {
        SDL_Rect To{S.X[I], S.Y[I], kImageSize, kImageSize};
        SDL_BlitSurface(S.SdlImages[I], nullptr, S.SdlFrame, &To);
    }
}

// The floor: the same bytes moved with no blending at all.
void ComposeMemcpy(TScene& S) {
    std::memcpy(S.Frame.Pixels.data(), S.Backdrop.Pixels.data(), S.Backdrop.Pixels.size() * sizeof(TColor32));
    for (int I = 0; I < kImageCount; ++I)
        for (int Row = 0; Row < kImageSize; ++Row)
            std::memcpy(&S.Frame.Pixels[(S.Y[I] + Row) * kFrameW + S.X[I]], &S.Images[I].Pixels[Row * kImageSize],
                        kImageSize * sizeof(TColor32));
}

// gfx/ and pixman must agree on the composed frame; anything else stops the run.
void CheckAgainstPixman(TScene& S) {
    ComposeGfx(S);
    const std::vector<TColor32> Gfx = S.Frame.Pixels;
    ComposePixman(S);
    int Worst = 0;
    size_t WorstAt = 0;
    for (size_t I = 0; I < Gfx.size(); ++I)
        for (int Shift = 0; Shift < 32; Shift += 8) {
            const int D = std::abs(int(Gfx[I] >> Shift & 0xFF) - int(S.Frame.Pixels[I] >> Shift & 0xFF));
            if (D > Worst)
                Worst = D, WorstAt = I;
        }
    if (Worst > kMaxChannelDiff) {
        std::fprintf(stderr, "COMPOSE CHECK FAILED: gfx/ and pixman differ by %d at (%zu, %zu): %08X vs %08X\n", Worst,
                     WorstAt % kFrameW, WorstAt / kFrameW, Gfx[WorstAt], S.Frame.Pixels[WorstAt]);
        std::exit(1);
    }
    std::fprintf(stderr, "compose check: gfx/ and pixman agree within %d per channel (allowed %d)\n", Worst,
                 kMaxChannelDiff);
}

TScene& Scene() {
    static TScene* S = [] {
        auto* S = new TScene; // lives for the whole run, as do the pixman and SDL images over it
        uint32_t Seed = 20240601;
        SetSize(S->Backdrop, kFrameW, kFrameH);
        for (int Y = 0; Y < kFrameH; ++Y)
            for (int X = 0; X < kFrameW; ++X)
                S->Backdrop.Pixels[Y * kFrameW + X] =
                    0xFF000000 | (NextRandom(Seed) & 0x1F1F1F) | (Y / 2) << 16 | (X / 3) << 8 | 0x80;
        SetSize(S->Frame, kFrameW, kFrameH);
        for (int I = 0; I < kImageCount; ++I) {
            S->Images.push_back(MakeImage(Seed, I % 3 == 0));
            S->X.push_back(NextRandom(Seed) % (kFrameW - kImageSize + 1));
            S->Y.push_back(NextRandom(Seed) % (kFrameH - kImageSize + 1));
        }

        const auto PixOver = [](uint32_t* Data, int W, int H) {
            return pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, Data, W * 4);
        };
        S->PixBackdrop = PixOver(S->Backdrop.Pixels.data(), kFrameW, kFrameH);
        S->PixFrame = PixOver(S->Frame.Pixels.data(), kFrameW, kFrameH);
        const pixman_color_t Master{0, 0, 0, static_cast<uint16_t>(kMasterAlpha * 257)};
        S->PixMask = pixman_image_create_solid_fill(&Master);
        for (const TBitmap32& Img : S->Images) {
            std::vector<uint32_t> P(Img.Pixels.size());
            for (size_t J = 0; J < P.size(); ++J) {
                const uint32_t C = Img.Pixels[J], A = C >> 24;
                const auto Mul = [A](uint32_t V) { return (V * A + 127) / 255; };
                P[J] = A << 24 | Mul(C >> 16 & 0xFF) << 16 | Mul(C >> 8 & 0xFF) << 8 | Mul(C & 0xFF);
            }
            S->Premultiplied.push_back(std::move(P));
        }
        for (auto& P : S->Premultiplied)
            S->PixImages.push_back(PixOver(P.data(), kImageSize, kImageSize));

        const auto SdlOver = [](TBitmap32& Bmp) {
            return SDL_CreateRGBSurfaceWithFormatFrom(Bmp.Pixels.data(), Bmp.Width, Bmp.Height, 32, Bmp.Width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
        };
        S->SdlBackdrop = SdlOver(S->Backdrop);
        S->SdlFrame = SdlOver(S->Frame);
        SDL_SetSurfaceBlendMode(S->SdlBackdrop, SDL_BLENDMODE_NONE);
        for (TBitmap32& Img : S->Images) {
            SDL_Surface* Surf = SdlOver(Img);
            SDL_SetSurfaceBlendMode(Surf, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(Surf, Img.MasterAlpha);
            S->SdlImages.push_back(Surf);
        }
        if (!S->PixFrame || !S->PixMask || !S->SdlFrame) {
            std::fprintf(stderr, "compose bench: cannot set up pixman or SDL images\n");
            std::exit(1);
        }
        CheckAgainstPixman(*S);
        return S;
    }();
    return *S;
}

template <void (*Compose)(TScene&)>
void BM_Compose(benchmark::State& State) {
    TScene& S = Scene();
    for (auto _ : State) {
        Compose(S);
        benchmark::DoNotOptimize(S.Frame.Pixels.data());
        benchmark::ClobberMemory();
    }
}

// Thread CPU time in seconds: other processes on the machine do not count.
double CpuSeconds() {
    timespec T;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return T.tv_sec + T.tv_nsec * 1e-9;
}

void ComposeRatios(benchmark::State& State) {
    TScene& S = Scene();
    void (*const Ways[])(TScene&) = {ComposeGfx, ComposePixman, ComposeSdl, ComposeMemcpy};
    // The fastest frame of each way: the least disturbed by the rest of the machine.
    double Best[4] = {1e9, 1e9, 1e9, 1e9};
    for (auto _ : State)
        for (int W = 0; W < 4; ++W) {
            const double Start = CpuSeconds();
            Ways[W](S);
            benchmark::ClobberMemory();
            Best[W] = std::min(Best[W], CpuSeconds() - Start);
        }
    State.counters["gfx_us"] = Best[0] * 1e6;
    State.counters["gfx/pixman"] = Best[0] / Best[1];
    State.counters["gfx/sdl"] = Best[0] / Best[2];
    State.counters["gfx/memcpy"] = Best[0] / Best[3];
    State.SetLabel("goals: gfx/pixman <= 1, gfx/memcpy <= 2");
}

} // namespace

BENCHMARK(BM_Compose<ComposeGfx>)->Name("ComposeGfx");
BENCHMARK(BM_Compose<ComposePixman>)->Name("ComposePixman");
BENCHMARK(BM_Compose<ComposeSdl>)->Name("ComposeSdl");
BENCHMARK(BM_Compose<ComposeMemcpy>)->Name("ComposeMemcpy");
BENCHMARK(ComposeRatios)->MinTime(2.0);
