// Finding the content beside the executable: the installed layout, a build tree's marker, and
// nothing found.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentLocation.h"
#include "support/TempDir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Checks how a content folder is found from nothing but the path of an executable. Each row of a
// table is laid out in a fresh scratch folder, the search is given the path bin/wildshot there,
// and both the folder it found and the folders it tried are compared. No executable is written for
// these rows, so the search has to work from the path alone. The last test runs a real copy of the
// binary instead, and checks its exit code and exact message before and after content is put in
// place.
struct Layout {
    const char* name;
    std::vector<const char*> files;  // relative to the scratch folder; a marker holds its text
    const char* marker;              // the build tree's marker beside bin/wildshot, or none
    const char* found;               // relative to the scratch folder; empty: nothing found
};

class ContentBeside : public ::testing::TestWithParam<Layout> {};

TEST_P(ContentBeside, FindsTheContentOfItsOwnLayout) {
    const Layout& l = GetParam();
    test::TempDir dir;
    for (const char* f : l.files)
        dir.write(f, "{}");
    std::string marker = l.marker;
    // The scratch folder's path is unknown when the table is built, so a leading "@" stands for
    // it: "@source" becomes the absolute path of source in the scratch folder. "../source" is
    // written as it stands and has to be resolved from bin. An empty marker stays empty, and no
    // marker file is written.
    if (marker.find("@") == 0) marker = (dir.path() / marker.substr(1)).string();
    if (!marker.empty()) dir.write(std::string("bin/") + kSourceTreeMarker, marker + "\n");

    ContentSearch search = findContentBeside(dir.path() / "bin" / "wildshot");
    if (std::string(l.found).empty()) {
        EXPECT_FALSE(search.found);
    } else {
        ASSERT_TRUE(search.found);
        EXPECT_EQ(*search.found, (dir.path() / l.found).lexically_normal());
    }
    // The installed folder comes first in the list whatever the outcome, even when the marker led
    // to the content. front() needs a list that is not empty.
    EXPECT_EQ(search.looked.front(), (dir.path() / "share/wildshot/content").lexically_normal());
}

// The name of each row becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentBeside,
    ::testing::Values(
        Layout{"installed", {"share/wildshot/content/build.json"}, "", "share/wildshot/content"},
        Layout{"build_tree_marker", {"source/content/build.json"}, "@source", "source/content"},
        Layout{"build_tree_marker_relative", {"source/content/build.json"}, "../source", "source/content"},
        Layout{"installed_before_marker",
               {"share/wildshot/content/build.json", "source/content/build.json"},
               "@source",
               "share/wildshot/content"},
        Layout{"content_without_build_file", {"share/wildshot/content/assets.json"}, "", ""},
        Layout{"marker_naming_no_content", {}, "@nowhere", ""},
        Layout{"content_beside_the_source_tree_only", {"content/build.json"}, "", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ContentBeside, ListsEveryFolderItTriedSoTheMessageCanNameThem) {
    test::TempDir dir;
    // The marker names a folder that is never made, so both candidates fail and are listed in the
    // order they were tried.
    dir.write(std::string("bin/") + kSourceTreeMarker, (dir.path() / "src").string() + "\n");
    ContentSearch search = findContentBeside(dir.path() / "bin" / "wildshot");
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.looked,
              (std::vector<fs::path>{dir.path() / "share/wildshot/content", dir.path() / "src/content"}));
}

// The executable itself, copied into a bare prefix: it says where it looked, and an installed content
// folder put there is the one it validates.
TEST(ContentBeside, CopiedExecutableNamesWhereItLookedThenFindsTheInstalledContent) {
    test::TempDir dir;
    const fs::path exe = dir.path() / "bin" / "wildshot";
    fs::create_directories(exe.parent_path());
    fs::copy_file(WILDSHOT_BINARY, exe);
    // popen captures standard output only, so 2>&1 brings the error message in too. Starting from
    // / keeps the working directory from supplying any content.
    const std::string command = "cd / && '" + exe.string() + "' validate 2>&1";

    auto run = [&](std::string& output) {
        output.clear();
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        int status = pclose(pipe);
        // A pipe that fails to open and a process ended by a signal both give -1, which cannot be
        // taken for the exit codes 0 and 2 expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    EXPECT_EQ(run(output), 2);
    EXPECT_EQ(output, "wildshot: expected a content folder with a build.json, found none (looked in " +
                          (dir.path() / "share/wildshot/content").string() +
                          "); give one with --content DIR\n");

    // The recursive copy makes the content folder itself but not its parents, so share/wildshot
    // has to exist first.
    fs::create_directories(dir.path() / "share/wildshot");
    fs::copy(fs::path(WILDSHOT_SOURCE_DIR) / "tests/fixtures", dir.path() / "share/wildshot/content",
             fs::copy_options::recursive);
    EXPECT_EQ(run(output), 0) << output;
}

}  // namespace
}  // namespace ws
