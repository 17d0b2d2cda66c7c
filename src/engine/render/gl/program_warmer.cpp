#include "engine/render/gl/program_warmer.h"

#include "engine/base/strings.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/view_pass.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace quellora {
namespace {

constexpr unsigned kMostThreads = 8;
/// Far longer than the builds take, also in a build with sanitizers.
constexpr std::chrono::seconds kLongestWait{20};
/// About what one build allocates, in blocks that the heap hands out of its own memory.
constexpr size_t kWarmHeapBytes = 12 << 20;
constexpr size_t kWarmBlockBytes = 64 << 10;
/// Of the threads that draw for the town, whose frames are the menu's.
constexpr int kTownNiceness = 10;
/// A first draw of a thread took longer than this when the driver built its code, and some 10 to 20 ms when the driver
/// read it from its cache. Then it would read the others too, as at every launch after the first, and the threads stop.
constexpr std::chrono::milliseconds kLongestRead{50};
/// Only whether a side is a power of two reaches the driver's code, not the size itself.
constexpr int kTargetPixels = 24;
constexpr glm::ivec2 kEvenPicture{16, 16};
/// As the framed pictures on the walls: a power of two along neither side.
constexpr glm::ivec2 kOddPicture{12, 12};

enum class Target { Scene, ShadowMap, Window };
enum class Corners { Mesh, List, None };

/// A texture as one of the shader's samplers sees it.
struct Picture {
    enum Kind { Baked, Painted, Scene, ShadowMap };
    Kind kind = Baked;
    glm::ivec2 size = kEvenPicture;
    Sampling sampling = Sampling::Surface;
};

/// A first draw that the main context is about to make: a variant of a shader, in that state.
struct Sketch {
    const ShaderSource* shader = nullptr;
    std::string defines;
    Target target = Target::Scene;
    Corners corners = Corners::Mesh;
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool offsetsDepth = false;
    /// Drawn with the program of the sketch before it, whose first build changes what the driver keys its later
    /// builds by: as the main context draws the splash with the program that then draws the world's quads.
    bool followsBuild = false;
    /// By texture unit, as the view pass binds them.
    std::array<std::optional<Picture>, 3> pictures;
};

Sketch Surface(SurfaceOptions options, BlendMode blend, std::optional<Picture> picture, bool shadowed) {
    // What is blended lies flat on what carries it.
    Sketch sketch{.shader = &kSurfaceShader,
                  .defines = SurfaceDefines(options, 0),
                  .blend = blend,
                  .offsetsDepth = blend == BlendMode::Transparent};
    sketch.pictures[0] = picture;
    if (shadowed) sketch.pictures[2] = Picture{.kind = Picture::ShadowMap};
    return sketch;
}

/// A surface with neither dirt nor cut-outs, with a picture of the given size when it is textured.
Sketch PlainSurface(bool texture, bool backdrop, bool shadow, bool shade, BlendMode blend, glm::ivec2 size) {
    const SurfaceOptions options = {{{"TEXTURE", texture},
                                     {"DIRT", false},
                                     {"CUTOUT", false},
                                     {"BACKDROP", backdrop},
                                     {"SHADOW", shadow},
                                     {"SHADE", shade}}};
    const std::optional<Picture> picture = texture ? std::optional(Picture{.size = size}) : std::nullopt;
    return Surface(options, blend, picture, shadow);
}

/// What the first lit picture of a scene with a sky draws, by build, in the order of the time that the driver took for
/// them at a first launch. Each state of a surface program is built on a thread of its own, though each of those
/// threads then builds the program's vertex shader too: one after the other, the longer outlasted all the rest. The
/// textured and the shadowed programs have one state each here, since the pictures on the town's surfaces are a power
/// of two along both sides and what is blended takes no shadows.
std::vector<std::vector<Sketch>> FirstSketches(const QualitySettings& settings) {
    const bool shadowed = settings.shadowDistance > 0;
    const auto surface = [](bool texture, bool backdrop, bool shadow, BlendMode blend, glm::ivec2 size = {}) {
        return PlainSurface(texture, backdrop, shadow, false, blend, size);
    };
    // Blended, in the world lying flat on what carries them, else into the window.
    const auto quads = [](bool inWorld, bool followsBuild, Picture picture) {
        return Sketch{.shader = &kQuadShader,
                      .defines = "#define TEXTURE",
                      .target = inWorld ? Target::Scene : Target::Window,
                      .corners = Corners::List,
                      .blend = BlendMode::Transparent,
                      .depthTest = inWorld,
                      .offsetsDepth = inWorld,
                      .followsBuild = followsBuild,
                      .pictures = {picture}};
    };
    std::vector<std::vector<Sketch>> programs = {
        {surface(true, false, shadowed, BlendMode::Opaque, kEvenPicture)},
        {surface(false, false, false, BlendMode::Opaque)},
        {surface(false, false, false, BlendMode::Transparent)},
        {surface(false, true, false, BlendMode::Opaque)},
        // The splash's first draw into the window, which builds the program as the main context does, then the
        // world's text and its particles. The splash's other draw, of the logo, the main context makes itself, and the
        // world's draws are keyed the same without it.
        {quads(false, false, Picture{.kind = Picture::Painted, .sampling = Sampling::Clamped}),
         quads(true, true, Picture{.kind = Picture::Painted, .sampling = Sampling::Clamped}),
         quads(true, true, Picture{.sampling = Sampling::Clamped})},
        {Sketch{.shader = &kFinishShader,
                .defines = FinishDefines(0, settings.renderScale == 1, true),
                .target = Target::Window,
                .corners = Corners::None,
                .depthTest = false,
                .pictures = {Picture{.kind = Picture::Scene}}}},
        {Sketch{.shader = &kSkyShader,
                .corners = Corners::None,
                .pictures = {Picture{.kind = Picture::Painted, .sampling = Sampling::Repeated}}}},
    };
    if (shadowed) {
        programs.insert(programs.begin() + 1, {surface(false, false, true, BlendMode::Opaque)});
        programs.push_back({Sketch{.shader = &kSilhouetteShader, .target = Target::ShadowMap, .offsetsDepth = true}});
    }
    return programs;
}

/// What loading the town draws besides, such as the framed pictures and the clothes of the people: the main context
/// would build these while the loading screen is up. Drawn once the first picture's draws are stored, while the menu
/// is shown.
std::vector<std::vector<Sketch>> TownSketches(const QualitySettings& settings) {
    const auto surface = [](bool texture, bool shadow, bool shade, glm::ivec2 size) {
        return PlainSurface(texture, false, shadow, shade, BlendMode::Opaque, size);
    };
    std::vector<std::vector<Sketch>> programs = {{surface(true, false, false, kOddPicture)},
                                                 {surface(true, false, false, kEvenPicture)}};
    if (settings.shadowDistance > 0) {
        programs.push_back({surface(true, true, false, kOddPicture)});
        // What lies under the roofs, where the sun cannot reach.
        programs.push_back({surface(true, false, true, kEvenPicture)});
        programs.push_back({surface(false, false, true, {})});
    }
    return programs;
}

/// The window's format, once the main context has told it: the draws into the window wait for it.
class WindowFormat {
public:
    explicit WindowFormat(EGLDisplay display) : display(display) {}

    /// Reads what the main context tells, and wakes those who wait for it.
    void Receive(int orders);
    /// Null for none.
    void Tell(EGLConfig told);
    /// Null if the main context did not tell it.
    EGLConfig Config() {
        std::unique_lock lock(guard);
        told.wait(lock, [this] { return isTold; });
        return config;
    }

private:
    EGLDisplay display;
    std::mutex guard;
    std::condition_variable told;
    bool isTold = false;
    EGLConfig config = nullptr;
};

/// One thread's context and what its draws are made with. It draws without a surface until a draw into the window
/// needs one of the window's format.
class Sketcher {
public:
    Sketcher(const QualitySettings& settings, EGLDisplay display, WindowFormat& format)
        : settings(settings), display(display), format(format) {
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        isCurrent = context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
        if (!isCurrent) return;
        // With a GPU, this driver is not the one that the main context draws with.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        isDrawing = renderer && std::string_view(renderer).starts_with("llvmpipe");
        // As every frame of the device begins.
        glDisable(GL_DITHER);
        // Made before anything is bound, since making a target binds it.
        scene = std::make_unique<Framebuffer>(glm::ivec2(kTargetPixels), settings.multisampleCount);
        scenePicture = std::make_unique<Framebuffer>(glm::ivec2(kTargetPixels));
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
        ShapeShadowLayer(shadowTexture, shadowFramebuffer, kEvenPicture.x);
    }

    ~Sketcher() {
        if (isCurrent) {
            glFinish();
            Release();
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglReleaseThread();
    }
    Sketcher(const Sketcher&) = delete;
    Sketcher& operator=(const Sketcher&) = delete;

    bool IsReady() const { return isCurrent && isDrawing; }

    /// One after the other, with the program of the first.
    void Draw(std::span<const Sketch> sketches) {
        std::unique_ptr<Program> program;
        for (const Sketch& sketch : sketches) {
            if (sketch.target == Target::Window && !HasWindowSurface()) return;
            // Else a program of its own for each draw, since the main context builds none of them.
            if (!sketch.followsBuild || !program) program = std::make_unique<Program>(*sketch.shader, sketch.defines);
            Draw(sketch, *program);
        }
    }

private:
    /// Of the window's kind, so that the final picture is drawn into the same format.
    bool HasWindowSurface() {
        if (surface != EGL_NO_SURFACE) return true;
        EGLConfig config = format.Config();
        if (!config) return false;
        const EGLint surfaceAttributes[] = {EGL_WIDTH, kTargetPixels, EGL_HEIGHT, kTargetPixels, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        // The context keeps what is bound.
        return surface != EGL_NO_SURFACE && eglMakeCurrent(display, surface, surface, context);
    }

    void Draw(const Sketch& sketch, Program& program) {
        program.Use();
        // As the passes set them.
        for (const char* name : {"uTexture", "uClouds", "uScene"}) program.Set(name, 0);
        program.Set("uDirtMask", 1);
        program.Set("uShadowMap", 2);
        BindTarget(sketch.target);
        for (size_t unit = 0; unit < sketch.pictures.size(); ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindSampler(unit, 0);
            glBindTexture(GL_TEXTURE_2D, 0);
            if (sketch.pictures[unit]) Bind(unit, *sketch.pictures[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
        SetDrawState(sketch.blend, sketch.depthTest);
        (sketch.offsetsDepth ? glEnable : glDisable)(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
        BindCorners(sketch.corners);
        if (sketch.corners == Corners::None) {
            glDrawArrays(GL_TRIANGLES, 0, 3);
        } else {
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        }
    }

    void Bind(size_t unit, const Picture& picture) {
        switch (picture.kind) {
        case Picture::Scene: glBindTexture(GL_TEXTURE_2D, scenePicture->ColorTexture()); return;
        case Picture::ShadowMap: glBindTexture(GL_TEXTURE_2D, shadowTexture); return;
        case Picture::Baked:
        case Picture::Painted: break;
        }
        const GLuint texture = MadeTexture();
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, LevelsOf(picture.size, picture.kind == Picture::Baked), GL_RGBA8, picture.size.x,
                       picture.size.y);
        const GLuint sampler = MadeSampler();
        ConfigureSampler(sampler, picture.sampling);
        glBindSampler(unit, sampler);
    }

    void BindTarget(Target target) {
        switch (target) {
        case Target::Window: glBindFramebuffer(GL_FRAMEBUFFER, 0); break;
        case Target::ShadowMap: glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer); break;
        case Target::Scene: glBindFramebuffer(GL_FRAMEBUFFER, scene->Handle()); break;
        }
        glViewport(0, 0, kTargetPixels, kTargetPixels);
    }

    void BindCorners(Corners corners) {
        const GLuint array = MadeArray();
        glBindVertexArray(array);
        if (corners == Corners::None) return;
        glBindBuffer(GL_ARRAY_BUFFER, MadeBuffer());
        if (corners == Corners::Mesh) {
            const Resources::MeshVertex triangle[3] = {
                {{-1, -1, 0}, {0, 1, 0}, {0, 0}, {255, 255, 255, 255}},
                {{1, -1, 0}, {0, 1, 0}, {1, 0}, {255, 255, 255, 255}},
                {{-1, 1, 0}, {0, 1, 0}, {0, 1}, {255, 255, 255, 255}},
            };
            glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
            PointMeshInputs();
        } else {
            const DrawVertex triangle[3] = {{{-1, -1, 0}, {0, 0}}, {{1, -1, 0}, {1, 0}}, {{-1, 1, 0}, {0, 1}}};
            glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
            PointListInputs();
        }
        const uint32_t indices[3] = {0, 1, 2};
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, MadeBuffer());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    }

    /// New objects, freed with the context's others.
    unsigned MadeTexture() { return Made(textures, glGenTextures); }
    unsigned MadeSampler() { return Made(samplers, glGenSamplers); }
    unsigned MadeArray() { return Made(arrays, glGenVertexArrays); }
    unsigned MadeBuffer() { return Made(buffers, glGenBuffers); }
    static unsigned Made(std::vector<unsigned>& kind, void (*generate)(GLsizei, GLuint*)) {
        GLuint made = 0;
        generate(1, &made);
        kind.push_back(made);
        return made;
    }

    void Release() {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        glDeleteSamplers(static_cast<GLsizei>(samplers.size()), samplers.data());
        glDeleteVertexArrays(static_cast<GLsizei>(arrays.size()), arrays.data());
        glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        scene.reset();
        scenePicture.reset();
    }

    QualitySettings settings;
    EGLDisplay display;
    WindowFormat& format;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    bool isCurrent = false;
    bool isDrawing = false;
    std::unique_ptr<Framebuffer> scene;
    std::unique_ptr<Framebuffer> scenePicture;
    unsigned shadowTexture = 0;
    unsigned shadowFramebuffer = 0;
    std::vector<unsigned> textures, samplers, arrays, buffers;
};

/// What the main context tells its copy.
struct Order {
    /// Its window's red, green, blue and alpha bits, which the final picture is drawn with.
    std::array<EGLint, 4> channels{};
};
static_assert(std::is_trivially_copyable_v<Order>);

/// Whether a context can be made before the window's format is known, and drawn with before it has a surface.
bool CanDrawUnconfigured(EGLDisplay display) {
    const char* listed = eglQueryString(display, EGL_EXTENSIONS);
    const std::vector<std::string> extensions = Split(listed ? listed : "", " ");
    const auto has = [&](std::string_view name) { return std::ranges::find(extensions, name) != extensions.end(); };
    return has("EGL_KHR_no_config_context") && has("EGL_KHR_surfaceless_context");
}

/// Over a socket, whose writer is not killed when the copy has ended already.
bool Transfer(int socket, Order& order, bool reads) {
    auto* bytes = reinterpret_cast<char*>(&order);
    for (size_t done = 0; done < sizeof(order);) {
        const ssize_t moved = reads ? recv(socket, bytes + done, sizeof(order) - done, 0)
                                    : send(socket, bytes + done, sizeof(order) - done, MSG_NOSIGNAL);
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        done += static_cast<size_t>(moved);
    }
    return true;
}

/// The first with a pixel buffer of the window's bits, as its surface is drawn with.
EGLConfig ConfigLike(EGLDisplay display, const std::array<EGLint, 4>& channels) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count) || count < 1) return nullptr;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    for (EGLConfig config : std::span(configs).first(static_cast<size_t>(count))) {
        bool same = true;
        size_t channel = 0;
        for (const EGLint name : {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE}) {
            EGLint bits = -1;
            same &= eglGetConfigAttrib(display, config, name, &bits) && bits == channels[channel++];
        }
        if (same) return config;
    }
    return nullptr;
}

void WindowFormat::Receive(int orders) {
    Order order;
    Tell(Transfer(orders, order, true) ? ConfigLike(display, order.channels) : nullptr);
}

void WindowFormat::Tell(EGLConfig received) {
    {
        std::lock_guard lock(guard);
        isTold = true;
        config = received;
    }
    told.notify_all();
}

/// Half the cores at most, which leaves the others to the splash's frames.
size_t ThreadsFor(size_t programs) {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return std::min<size_t>({kMostThreads, cores / 2, programs});
}

/// Threads that each grow a heap of their own by what a build takes, write to each of its pages and hand it all back
/// to that heap. Once they have ended, the threads that draw take their heaps over. Else each build faulted in some
/// 10 MiB page by page, several milliseconds of its time, where these threads do it while the display opens.
std::vector<std::thread> WarmHeaps(size_t count) {
    std::vector<std::thread> threads;
    const auto warm = [] {
        const auto pageBytes = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        std::array<void*, kWarmHeapBytes / kWarmBlockBytes> blocks{};
        for (void*& made : blocks) {
            auto* block = static_cast<volatile char*>(std::malloc(kWarmBlockBytes));
            if (!block) break;
            for (size_t page = 0; page < kWarmBlockBytes; page += pageBytes) block[page] = 0;
            made = const_cast<char*>(block);
        }
        for (void* block : blocks) std::free(block);
    };
    // Fewer where the system allows no more threads: the builds then fault in what they need.
    try {
        while (threads.size() < count) threads.emplace_back(warm);
    } catch (const std::system_error&) {
    }
    return threads;
}

/// The draws, side by side, while this thread does the rest; then back. True if the cache held them already.
template <class Meanwhile>
bool DrawAll(const std::vector<std::vector<Sketch>>& programs, const QualitySettings& settings, EGLDisplay display,
             WindowFormat& format, Meanwhile meanwhile) {
    std::atomic<size_t> next = 0;
    std::atomic<bool> isCached = false;
    const size_t count = ThreadsFor(programs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back([&] {
            // A draw that fails here costs only its build: the main context meets the fault on its own.
            try {
                Sketcher sketcher(settings, display, format);
                if (!sketcher.IsReady()) return;
                for (size_t taken = next++; taken < programs.size() && !isCached; taken = next++) {
                    const std::vector<Sketch>& sketches = programs[taken];
                    const auto start = std::chrono::steady_clock::now();
                    sketcher.Draw(sketches);
                    const auto took = std::chrono::steady_clock::now() - start;
                    // Only a surface program takes long enough to build that the time tells.
                    const bool tells = taken < count && sketches.front().shader == &kSurfaceShader;
                    if (tells && took < kLongestRead * sketches.size()) isCached = true;
                }
            } catch (const std::exception&) {
            }
        });
    }
    meanwhile();
    for (std::thread& thread : threads) thread.join();
    return isCached;
}

/// The copy's whole life. It opens a display of its own and begins to draw while its parent opens the window.
[[noreturn]] void Copy(int orders, pid_t parent, const QualitySettings& settings) {
    // Ended with its parent, also when that ended before it could ask.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) std::_Exit(0);
#ifdef M_ARENA_MAX
    // A heap for each thread, which need not wait for each other's: what they leave there goes with the copy.
    mallopt(M_ARENA_MAX, kMostThreads + 1);
#endif
    const std::vector<std::vector<Sketch>> first = FirstSketches(settings);
    std::vector<std::thread> warming = WarmHeaps(ThreadsFor(first.size()));
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    const bool isOpen = display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr);
    for (std::thread& thread : warming) thread.join();
    if (!isOpen) std::_Exit(0);
    bool wasCached = true;
    if (CanDrawUnconfigured(display)) {
        WindowFormat format(display);
        wasCached = DrawAll(first, settings, display, format, [&] { format.Receive(orders); });
    }
    // Which also waits for the driver to store what it built.
    eglTerminate(display);
    const char stored = 1;
    const bool isHeard = send(orders, &stored, 1, MSG_NOSIGNAL) == 1;
    // Once the first picture is drawn, or its parent tells nothing more; behind the menu's frames, on a display opened
    // anew.
    char resumed = 0;
    ssize_t heard = 0;
    while (isHeard && !wasCached && (heard = recv(orders, &resumed, 1, 0)) < 0 && errno == EINTR) {
    }
    if (wasCached || !isHeard || heard < 0 || setpriority(PRIO_PROCESS, 0, kTownNiceness) != 0 ||
        !eglInitialize(display, nullptr, nullptr)) {
        std::_Exit(0);
    }
    WindowFormat none(display);
    none.Tell(nullptr);
    DrawAll(TownSketches(settings), settings, display, none, [] {});
    eglTerminate(display);
    std::_Exit(0);
}

bool IsCacheOff() {
    // Without the cache the main context would build them all again, after waiting for these.
    for (const char* off : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        const char* value = std::getenv(off);
        if (value && (std::string_view(value) == "true" || std::string_view(value) == "1")) return true;
    }
    return false;
}

} // namespace

std::unique_ptr<ProgramWarmer> ProgramWarmer::Start(const QualitySettings& settings) {
    if (IsCacheOff()) return nullptr;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
    const pid_t parent = getpid();
    const pid_t copy = fork();
    if (copy == 0) {
        close(ends[1]);
        Copy(ends[0], parent, settings);
    }
    close(ends[0]);
    if (copy < 0) {
        close(ends[1]);
        return nullptr;
    }
    return std::unique_ptr<ProgramWarmer>(new ProgramWarmer(copy, ends[1]));
}

ProgramWarmer::ProgramWarmer(pid_t copy, int orders) : copy(copy), orders(orders) {}

ProgramWarmer::~ProgramWarmer() {
    // What it draws for the town is of no use once this context goes.
    WaitUntilStored();
    End();
}

void ProgramWarmer::Begin() {
    if (isBegun || orders < 0) return;
    isBegun = true;
    Order order;
    const EGLDisplay display = eglGetCurrentDisplay();
    EGLint configId = 0;
    EGLConfig config = nullptr;
    EGLint matching = 0;
    if (display != EGL_NO_DISPLAY && eglQueryContext(display, eglGetCurrentContext(), EGL_CONFIG_ID, &configId)) {
        const EGLint wanted[] = {EGL_CONFIG_ID, configId, EGL_NONE};
        eglChooseConfig(display, wanted, &config, 1, &matching);
    }
    bool isKnown = matching == 1;
    size_t channel = 0;
    for (const EGLint name : {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE, EGL_ALPHA_SIZE}) {
        isKnown = isKnown && eglGetConfigAttrib(display, config, name, &order.channels[channel++]);
    }
    // Left unwritten, the copy draws nothing into the window, nor waits to be resumed. The socket stays open for the
    // copy's answer.
    if (!isKnown || !Transfer(orders, order, false)) shutdown(orders, SHUT_WR);
}

void ProgramWarmer::Resume() {
    if (!isStored || isResumed || orders < 0) return;
    isResumed = true;
    const char resumed = 1;
    send(orders, &resumed, 1, MSG_NOSIGNAL);
    shutdown(orders, SHUT_WR);
}

void ProgramWarmer::WaitUntilStored() {
    if (isStored || copy <= 0) return;
    isStored = true;
    if (!isBegun) return End();
    // A copy that hangs is ended: the main context then builds what it lacks.
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return End();
        pollfd answer{.fd = orders, .events = POLLIN};
        const int ready = poll(&answer, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A byte once stored; nothing, if it ended before.
        char stored = 0;
        if (ready > 0 && recv(orders, &stored, 1, 0) == 1) return;
        return End();
    }
}

bool ProgramWarmer::HasEnded() {
    if (copy > 0 && waitpid(copy, nullptr, WNOHANG) == copy) {
        copy = -1;
        close(std::exchange(orders, -1));
    }
    return copy <= 0;
}

void ProgramWarmer::End() {
    if (orders >= 0) close(std::exchange(orders, -1));
    if (copy <= 0) return;
    kill(copy, SIGKILL);
    while (waitpid(copy, nullptr, 0) < 0 && errno == EINTR) {
    }
    copy = -1;
}

} // namespace quellora
