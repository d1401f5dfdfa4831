// wildshot [--headless] | run SCRIPT | validate [FILE] | types [TYPE] | tree SCENE, with the shared
// options.
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "app/ComponentReference.h"
#include "app/ContentLocation.h"
#include "app/MissionTable.h"
#include "app/Playtest.h"
#include "app/ScenarioRunner.h"
#include "app/SceneTree.h"
#include "app/Types.h"
#include "app/WindowSeam.h"
#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/NearestName.h"
#include "engine/PrefStore.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "platform/NotificationService.h"
#include "platform/Platform.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until the application quits
    fs::path script;
    std::string dataDir;
    std::string contentDir;
    std::uint32_t seed = 5489u;
    int fps = 60;
    std::string openedByNotification;
    bool verbose = false;
    double maxRun = 24 * 60 * 60;
    double timeout = 0;     // 0: none
    std::string junit;      // run: write the results here
    bool list = false;      // run: print every check
    std::string checkFile;  // validate: only this file
    std::string format = "text";
    std::string typeName;  // types: only this one
    bool markdown = false;
    std::string treeScene;
    std::string playMode;  // playtest MODE, empty: every mode
    int playLevel = 0;     // playtest LEVEL from 1, 0: every level
    std::vector<int> gun;  // playtest --gun TYPE LEVEL
    fs::path map;
    bool shootInnocent = false;
    bool csv = false;
    bool window = false;     // run: draw into a window
    std::string windowSize;  // run --size WxH: the window's size, empty for the canvas's 1280x720
    const WindowSupport* windowSupport = nullptr;
};

// A window size for scripts, "1920x800": both whole numbers within what a window can sensibly be.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 4 || text.size() - x - 1 > 4)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= 64 && width <= 8192 && height >= 64 && height <= 8192;
}

// A problem at the command line: one plain line on the console, and the same line in the log.
void problem(const std::string& line) {
    log::setEcho(false);
    log::error(line);
    std::cerr << "wildshot: " << line << std::endl;
}

// --content when given; otherwise the content beside the executable (see ContentLocation.h).
std::optional<fs::path> findContent(const Options& o) {
    std::error_code ec;
    if (!o.contentDir.empty()) {
        fs::path build = fs::path(o.contentDir) / "build.json";
        if (fs::is_regular_file(build, ec) && std::ifstream(build)) return fs::path(o.contentDir);
        problem("the content folder " + o.contentDir +
                " cannot be read: expected a readable build.json in it, found " +
                (fs::is_directory(o.contentDir, ec) ? "none" : "no folder there"));
        return std::nullopt;
    }
    ContentSearch search = findContentBeside(runningExecutable());
    if (search.found) return search.found;
    std::string looked;
    for (const fs::path& c : search.looked)
        looked += (looked.empty() ? "" : ", ") + c.string();
    if (looked.empty()) looked = "nowhere: the executable's own folder is unknown";
    problem("expected a content folder with a build.json, found none (looked in " + looked +
            "); give one with --content DIR");
    return std::nullopt;
}

// A fresh data folder for a scenario run, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "wildshot-run-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The runtime every command runs in: all types registered, the platform's services installed.
std::unique_ptr<Runtime> openRuntime(const Options& o, const fs::path& content, const fs::path& dataDir) {
    std::unique_ptr<Runtime> runtime;
    try {
        runtime = std::make_unique<Runtime>(RuntimeOptions{content, dataDir, o.seed, makeGameTypes()});
        installGame(*runtime);
    } catch (const SaveError& e) {
        problem("the data folder " + dataDir.string() + " cannot be used: " + e.what());
        return nullptr;
    }
    if (auto* notifications = runtime->service<NotificationService>())
        notifications->setOpeningData(o.openedByNotification);
    for (const std::string& e : runtime->content().errors())
        log::error(e);
    return runtime;
}

int runScript(const Options& o, const fs::path& script, const fs::path& content) {
    std::error_code ec;
    if (!fs::is_regular_file(script, ec)) {
        problem("expected a readable scenario script, found none at " + script.string());
        return kUsageError;
    }
    TemporaryFolder fresh;  // declared first: it goes after the runtime has closed its database
    fs::path dataDir = o.dataDir.empty() ? fresh.path() : fs::path(o.dataDir);
    if (dataDir.empty()) {
        problem(
            "expected a temporary folder for the run's saved data, found none could be made; give "
            "--data-dir");
        return kUsageError;
    }
    std::unique_ptr<Runtime> runtime = openRuntime(o, content, dataDir);
    if (!runtime) return kUsageError;
    runtime->setWaitForBackgroundLoads(true);  // a script's frames do not wait for the disk
    ScenarioRunner runner(*runtime, o.fps);
    runner.setKeepOutcomes(o.list || !o.junit.empty());
    runner.setRunCeiling(o.maxRun);
    if (o.timeout > 0) runner.setTimeout(o.timeout);
    std::unique_ptr<ScriptSurface> surface;
    if (o.window) {
        int width = 0, height = 0;
        if (!o.windowSize.empty() && !parseWindowSize(o.windowSize, width, height)) {
            problem("expected --size as WIDTHxHEIGHT, each 64 to 8192, found '" + o.windowSize + "'");
            return kUsageError;
        }
        std::string why = "this build has no window";
        if (o.windowSupport) surface = o.windowSupport->openForScript(*runtime, width, height, why);
        if (!surface) {
            problem("expected a window for --window, found none could be opened: " + why);
            return kUsageError;
        }
        runner.setSurface(surface.get());
    }
    int failed = runner.run(script);
    if (o.list) runner.writeList(std::cout);
    if (!o.junit.empty()) {
        std::ofstream out(o.junit);
        runner.writeJunit(out);
        if (!out) {
            problem("expected to write the results to " + o.junit + ", found it cannot be written");
            return kUsageError;
        }
    }
    const bool timedOut = runner.timedOut();
    // Bad content is the designer's to mend, not a failed check of the game.
    const bool badContent = runner.stoppedByContent();
    surface.reset();  // the window goes before the runtime it draws
    if (timedOut || badContent) return kUsageError;
    return failed == 0 ? 0 : 1;
}

// Set by SIGINT and SIGTERM; the headless loop ends at the next frame and closes the saves.
std::atomic<bool> stopRequested = false;

extern "C" void requestStop(int) {
    stopRequested = true;
}

// The playtest bot and the mission table run in a fresh data folder, as a script does.
int withFreshRuntime(const Options& o, const fs::path& content, int (*body)(const Options&, Runtime&)) {
    TemporaryFolder fresh;
    fs::path dataDir = o.dataDir.empty() ? fresh.path() : fs::path(o.dataDir);
    if (dataDir.empty()) {
        problem("expected a temporary folder for the saved data, found none could be made; give --data-dir");
        return kUsageError;
    }
    std::unique_ptr<Runtime> runtime = openRuntime(o, content, dataDir);
    if (!runtime) return kUsageError;
    if (!runtime->content().errors().empty()) return kUsageError;
    return body(o, *runtime);
}

int playtestMissions(const Options& o, Runtime& runtime) {
    PlaytestOptions p;
    if (!o.playMode.empty()) {
        for (int m = 0; m <= static_cast<int>(LevelType::HeliMode); ++m)
            if (o.playMode == levelTypeName(static_cast<LevelType>(m))) p.mode = static_cast<LevelType>(m);
        if (!p.mode) {
            problem("expected a mode (Jungle, Arctic, DailyMissions, HeliMode), found \"" + o.playMode +
                    "\"");
            return kUsageError;
        }
    }
    p.level = o.playLevel - 1;
    if (o.gun.size() == 2) p.gunType = o.gun[0], p.gunLevel = o.gun[1];
    p.map = o.map;
    p.shootInnocent = o.shootInnocent;
    p.fps = o.fps;
    return playtest(runtime, p, std::cout);
}

int listMissions(const Options& o, Runtime& runtime) {
    printMissions(readMissions(runtime), std::cout, o.csv);
    return 0;
}

// The game's runtime on its saved data with the content's first scene loaded; null (the problem
// told) when it cannot start.
std::unique_ptr<Runtime> startGame(const Options& o, const fs::path& content) {
    // Caught from the start, so that a signal while the saves open still closes them on the way out.
    stopRequested = false;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    fs::path dataDir;
    try {
        dataDir = o.dataDir.empty() ? defaultDataDir() : fs::path(o.dataDir);
    } catch (const SaveError& e) {
        problem(e.what());
        return nullptr;
    }
    std::unique_ptr<Runtime> runtime = openRuntime(o, content, dataDir);
    if (!runtime) return nullptr;
    // The content's own problems are already in the log, one line each.
    if (!runtime->content().errors().empty()) return nullptr;
    if (runtime->sceneCount() == 0) {
        problem("expected scenes in " + (content / "build.json").string() + ", found none");
        return nullptr;
    }
    const std::string first = runtime->content().buildOrder().front();
    const std::uint64_t mark = runtime->log().count();
    std::cout << "wildshot: data folder " << dataDir.string() << "\n"
              << "wildshot: content folder " << content.string() << "\n"
              << "wildshot: running scene \"" << first << "\" at " << o.fps << " frames a second"
              << (o.frames >= 0 ? ", for " + std::to_string(o.frames) + " frames"
                                : std::string(", until quit or Ctrl+C"))
              << std::endl;
    if (!runtime->loadSceneNow(first)) {
        const std::vector<std::string> logged = runtime->log().since(mark);
        problem("expected the first scene \"" + first +
                "\" to load, found: " + (logged.empty() ? std::string("no reason given") : logged.back()));
        return nullptr;
    }
    return runtime;
}

int runHeadless(const Options& o, Runtime& game) {
    Runtime* runtime = &game;
    // Frames keep to the wall clock, as they would under a window; game time advances by whole frames.
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / o.fps));
    auto due = Clock::now();
    long long ran = 0;
    while ((o.frames < 0 || ran < o.frames) && !runtime->app().quitRequested() && !stopRequested) {
        runtime->step(1.0 / o.fps);
        ++ran;
        due += frame;
        std::this_thread::sleep_until(due);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::string ranLine =
        "Ran " + std::to_string(ran) + " frames of scene \"" + runtime->scene().name() + "\"";
    log::info(ranLine);
    std::cout << "wildshot: " << ranLine << (stopRequested ? " (stopped by a signal)" : "") << std::endl;
    return 0;
}

// Problems go to standard error, one line each; a clean check says so on standard output. With
// --format json the records go to standard output for an editor or CI to read.
int validate(const Options& o, const fs::path& content) {
    std::shared_ptr<const Registry> types = makeGameTypes();
    Content c(content, *types);
    fs::path only;
    std::error_code ec;
    if (!o.checkFile.empty()) {
        only = o.checkFile;
        if (!fs::is_regular_file(only, ec)) {
            problem("expected a scene or template file to check, found none at " + o.checkFile);
            return kUsageError;
        }
        fs::path folder = fs::weakly_canonical(only, ec).parent_path();
        bool known = fs::equivalent(folder, content / "scenes", ec) ||
                     fs::equivalent(folder, content / "templates", ec);
        if (!known) {
            problem("expected a file in " + (content / "scenes").string() + " or " +
                    (content / "templates").string() + ", found " + o.checkFile +
                    " (give its content folder with --content)");
            return kUsageError;
        }
    }
    std::vector<ContentProblem> problems = c.check(only);
    if (o.format == "json") {
        Json records = Json::array();
        for (const ContentProblem& p : problems)
            records.push_back(
                {{"file", p.file}, {"object", p.object}, {"field", p.field}, {"message", p.message}});
        std::cout << records.dump(2) << std::endl;  // for a tool to read; the exit code says whether any
        return problems.empty() ? 0 : kUsageError;
    }
    for (const ContentProblem& p : problems)
        std::cerr << p.line() << std::endl;
    if (!problems.empty()) return kUsageError;
    if (!only.empty()) {
        std::cout << "content OK: " << o.checkFile << std::endl;
        return 0;
    }
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(content / "scenes", ec))
        if (entry.path().extension() == ".json") ++scenes;
    std::cout << "content OK: " << scenes << " scenes, " << c.templateNames().size() << " templates"
              << std::endl;
    return 0;
}

int types(const Options& o) {
    std::string out;
    std::string error;
    std::shared_ptr<const Registry> registry = makeGameTypes();
    if (!describeTypes(*registry, o.typeName, o.markdown, out, error)) {
        problem(error);
        return kUsageError;
    }
    std::cout << out;
    return 0;
}

// Loads the scene in a fresh data folder, as a script would, and prints what it holds.
int tree(const Options& o, const fs::path& content) {
    TemporaryFolder fresh;
    fs::path dataDir = o.dataDir.empty() ? fresh.path() : fs::path(o.dataDir);
    std::unique_ptr<Runtime> runtime = openRuntime(o, content, dataDir);
    if (!runtime) return kUsageError;
    runtime->setWaitForBackgroundLoads(true);
    if (runtime->content().buildIndexOf(o.treeScene) < 0) {
        problem("expected a scene listed in " + (content / "build.json").string() + ", found \"" +
                o.treeScene + "\"" + nearestNameHint(o.treeScene, runtime->content().buildOrder()));
        return kUsageError;
    }
    size_t logged = runtime->log().lines().size();
    if (!runtime->loadSceneNow(o.treeScene)) {
        problem("expected scene \"" + o.treeScene + "\" to load, found: " +
                (runtime->log().lines().size() > logged ? runtime->log().lines()[logged]
                                                        : std::string("no reason given")));
        return kUsageError;
    }
    std::cout << sceneTree(runtime->scene(), runtime->registry());
    return 0;
}

// Plain `wildshot`: the game under a window once there is one. Until the game's own scenes exist
// there is nothing to play, so it shows what the runtime does with the demonstration instead.
int play(const Options& o, const fs::path& content) {
    std::shared_ptr<const Registry> types = makeGameTypes();
    Content c(content, *types);
    if (c.buildIndexOf("MainMenu") < 0) {
        std::cout << "No playable scenes yet: running the demonstration scenario headless." << std::endl;
        if (!o.verbose) log::setEcho(false);
        return runScript(o, content / "scenarios" / "demo.wss", content);
    }
    std::unique_ptr<Runtime> runtime = startGame(o, content);
    if (!runtime) return kUsageError;
    if (o.windowSupport) {
        std::string why;
        int code = o.windowSupport->play(*runtime, why);
        if (code >= 0) return code;
        std::cout << "No window (" << why << "): running the game headless." << std::endl;
    } else {
        std::cout << "No window in this build: running the game headless." << std::endl;
    }
    return runHeadless(o, *runtime);
}

}  // namespace

int runCli(int argc, char** argv, const WindowSupport* window) {
    Options o;
    o.windowSupport = window;
    CLI::App app{"Wildshot: a first-person hunting game"};
    app.set_version_flag("--version", std::string("wildshot ") + WILDSHOT_VERSION);
    app.fallthrough();  // the shared options may also follow a command
    app.require_subcommand(0, 1);
    app.add_flag("--headless", o.headless,
                 "Run the content's first scene without a window at a fixed frame rate");
    // The needs rule is checked by hand below: CLI11 would print it in the option's column and
    // push the description off its row.
    CLI::Option* frames =
        app.add_option("--frames", o.frames,
                       "With --headless: stop after N frames (default: when the game quits)")
            ->type_name("N")
            ->check(CLI::NonNegativeNumber.description(""));
    app.add_option(
        "--data-dir", o.dataDir,
        "The saved-data folder (default: $XDG_DATA_HOME/wildshot; for run, a fresh temporary folder)");
    app.add_option("--content", o.contentDir,
                   "The content folder (default: share/wildshot/content beside the installed executable, "
                   "else the source tree's when run from a build folder)");
    app.add_option("--seed", o.seed, "Seed of the random numbers");
    app.add_option("--fps", o.fps, "Frames per second of headless runs and scripts (default 60)")
        ->check(CLI::Range(1, 1000));
    app.add_option("--opened-by-notification", o.openedByNotification,
                   "Start as if opened by a notification carrying this data");
    app.add_flag("--verbose", o.verbose, "Echo the log to standard error");
    CLI::App* run = app.add_subcommand("run", "Run a scenario script headless (docs/scenario-scripts.md)");
    run->add_option("SCRIPT", o.script, "The script file")->required();
    run->add_flag("--window", o.window, "Draw into a window, for the screenshot and pixel commands");
    run->add_option("--size", o.windowSize, "The window's size as WIDTHxHEIGHT (default 1280x720)");
    run->add_option("--max-run", o.maxRun, "The most seconds one run command may step (default 86400, a day)")
        ->check(CLI::PositiveNumber);
    run->add_option("--timeout", o.timeout,
                    "Stop the script after this many seconds of wall-clock time, exit 2")
        ->check(CLI::PositiveNumber);
    run->add_option("--junit", o.junit, "Also write the results as JUnit XML to FILE")->type_name("FILE");
    run->add_flag("--list", o.list, "Print every check with pass or fail");
    CLI::App* check = app.add_subcommand("validate", "Check every scene, template and the asset catalogue");
    check->add_option("FILE", o.checkFile, "Check only this scene or template file");
    check->add_option("--format", o.format, "text (one line per problem) or json (records)")
        ->check(CLI::IsMember({"text", "json"}))
        ->type_name("text|json");
    CLI::App* typesCommand = app.add_subcommand(
        "types", "List every component type with its fields and operations (docs/components.md)");
    typesCommand->add_option("TYPE", o.typeName, "Only this type");
    typesCommand->add_flag("--markdown", o.markdown, "Print as Markdown, the form of docs/components.md");
    CLI::App* treeCommand = app.add_subcommand(
        "tree", "Print a scene's objects and their components, after templates are applied");
    treeCommand->add_option("SCENE", o.treeScene, "The scene's name in build.json")->required();
    CLI::App* playtest = app.add_subcommand("playtest", "Play missions headless with the playtest bot");
    playtest->add_option("MODE", o.playMode,
                         "Jungle, Arctic, DailyMissions or HeliMode (default: every mode)");
    playtest->add_option("LEVEL", o.playLevel, "The level, from 1 (default: every level of the mode)")
        ->check(CLI::PositiveNumber);
    playtest->add_option("--gun", o.gun, "Play with this gun: its shop type number and its level")
        ->expected(2)
        ->check(CLI::NonNegativeNumber);
    playtest->add_option("--map", o.map, "Write a top-down picture of each mission played (PNG)");
    playtest->add_flag("--shoot-innocent", o.shootInnocent,
                       "Shoot the mission's innocent first: each such mission must be lost");
    CLI::App* missions = app.add_subcommand("missions", "Print every mission of every mode");
    missions->add_flag("--csv", o.csv, "As CSV with a header row");
    app.footer(
        "Exit codes: 0 success; 1 a scenario check failed or a playtest mission was lost; 2 bad command "
        "line, content or data folder (a script whose scene does not load stops there with 2).");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        problem(std::string(e.what()) + " (see wildshot --help)");
        return kUsageError;
    }
    if (frames->count() > 0 && !o.headless) {
        problem("--frames requires --headless (see wildshot --help)");
        return kUsageError;
    }

    if (typesCommand->parsed()) return types(o);
    // Scripts and checks keep the console for their report; the game itself echoes its log.
    bool quiet = (run->parsed() || check->parsed() || treeCommand->parsed() || playtest->parsed() ||
                  missions->parsed()) &&
                 !o.verbose;
    log::setEcho(!quiet);
    std::optional<fs::path> content = findContent(o);
    if (!content) return kUsageError;
    if (run->parsed()) return runScript(o, o.script, *content);
    if (check->parsed()) return validate(o, *content);
    if (treeCommand->parsed()) return tree(o, *content);
    if (playtest->parsed()) return withFreshRuntime(o, *content, playtestMissions);
    if (missions->parsed()) return withFreshRuntime(o, *content, listMissions);
    if (o.headless) {
        std::unique_ptr<Runtime> runtime = startGame(o, *content);
        return runtime ? runHeadless(o, *runtime) : kUsageError;
    }
    return play(o, *content);
}

}  // namespace ws
