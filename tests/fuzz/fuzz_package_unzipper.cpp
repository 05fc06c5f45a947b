// The package unzipper on any bytes taken as a downloaded package. Whatever the archive holds,
// nothing is written outside the download folder: not beside it, and not through a link to a
// folder elsewhere that stands inside it.
#include <unistd.h>

#include "Frame/PackageUnzipper.h"
#include "FuzzSetUp.h"

namespace fs = std::filesystem;

namespace {

// Everything below `folder`, links included (not followed).
std::size_t entriesBelow(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzkit::startProcess();
    const fs::path work = fuzzkit::writablePath() + "unzip";
    const fs::path folder = work / "download";
    const fs::path elsewhere = work / "elsewhere";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    // Links a package might try to write through: to a folder outside, and to the work folder.
    FUZZ_CHECK(::symlink(elsewhere.c_str(), (folder / "link").c_str()) == 0);
    FUZZ_CHECK(::symlink(work.c_str(), (folder / "up").c_str()) == 0);
    const fs::path package = work / "package.zip";
    fuzzkit::writeFile(package.string(), std::string(reinterpret_cast<const char*>(data), size));

    (void)PackageUnzipper(package.string(), folder.string() + "/").unpack();

    FUZZ_CHECK(entriesBelow(elsewhere) == 0);
    std::size_t besideTheFolder = 0;
    for (const auto& entry : fs::directory_iterator(work)) {
        (void)entry;
        ++besideTheFolder;
    }
    FUZZ_CHECK(besideTheFolder == 3);  // the download folder, the other folder and the package
    fuzzkit::endIteration();
    return 0;
}
