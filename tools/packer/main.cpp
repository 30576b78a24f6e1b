// vestro-packer: the command-line face of PackageWriter.
//
//   vestro-packer cpt <input> [<output>]
//       enciphers <input> into <output> (default: <input>.cpt)
//   vestro-packer pkg <output.pkg> <entry>...
//       builds a resource package; an entry is a file (entry name: its base
//       name) or NAME=FILE (entry name NAME)
//   vestro-packer list <package>
//       deciphers a package and prints its entries (name and size)
//
// Everything is enciphered under the build setting's resource key. Exit status 0
// on success, 1 on a failure (with a message on stderr), 2 on a usage error.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/files/FilePackage.h"
#include "framework/files/Help.h"
#include "framework/files/PackageWriter.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vestro-packer cpt <input> [<output>]\n"
                         "       vestro-packer pkg <output.pkg> <file | NAME=FILE>...\n"
                         "       vestro-packer list <package>\n");
    return 2;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vestro-packer: %s\n", message.c_str());
    return 1;
}

int MakeCpt(const std::string& input, const std::string& output)
{
    PackageWriter::Bytes plain;
    if (!PackageWriter::ReadFile(input, plain)) return Fail("cannot read " + input);
    if (!PackageWriter::WriteEnciphered(output, plain)) return Fail("cannot write " + output);
    return 0;
}

int MakePackage(const std::string& output, const std::vector<std::string>& args)
{
    std::vector<PackageWriter::Entry> entries;
    for (const std::string& arg : args) {
        const size_t eq = arg.find('=');
        const std::string name = eq == std::string::npos ? BaseName(arg) : arg.substr(0, eq);
        const std::string path = eq == std::string::npos ? arg : arg.substr(eq + 1);
        PackageWriter::Bytes bytes;
        if (!PackageWriter::ReadFile(path, bytes)) return Fail("cannot read " + path);
        if (name.empty() || name.size() > 31) return Fail("entry name must have 1 to 31 bytes: \"" + name + "\"");
        entries.emplace_back(name, std::move(bytes));
    }
    PackageWriter::Bytes plain;
    if (!PackageWriter::BuildPlain(entries, plain)) return Fail("cannot build the package (bad name or too large)");
    if (!PackageWriter::WriteEnciphered(output, plain)) return Fail("cannot write " + output);
    return 0;
}

int List(const std::string& path)
{
    PackageWriter::Bytes framed;
    if (!PackageWriter::ReadFile(path, framed)) return Fail("cannot read " + path);
    const int n = framed.size() > 0x7FFFFFF8u ? -1
                                              : Help::Decrypt(framed.data(), static_cast<int>(framed.size()),
                                                              Help::DEFAULT_KEY, Help::DEFAULT_KEY_LEN);
    if (n < 0) return Fail("cannot decipher " + path);
    CFilePackage package;
    if (!package.LoadPlain(framed.data(), static_cast<size_t>(n))) return Fail("not a valid package: " + path);
    for (const auto& entry : package.GetEntries()) {
        std::printf("%s\t%zu\n", entry.first.c_str(), entry.second.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "cpt" && (argc == 3 || argc == 4)) {
        const std::string input = argv[2];
        return MakeCpt(input, argc == 4 ? argv[3] : input + ".cpt");
    }
    if (command == "pkg" && argc >= 3) {
        return MakePackage(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    }
    if (command == "list" && argc == 3) return List(argv[2]);
    return Usage();
}
