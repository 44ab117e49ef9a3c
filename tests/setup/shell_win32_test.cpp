// The Windows side of the platform layer against the real system services
// (under Wine in CI, with its own prefix): the uninstall record in the
// registry, shell links read back through the shell link object, and the
// per-user folders.
#include "platform/platform.h"
#include "support/test_env.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kTestKey = "VX9NativeTest";

std::string utf8(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes) - 1);
  return out;
}

std::wstring wide(const std::string& text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), units);
  out.resize(static_cast<size_t>(units) - 1);
  return out;
}

std::filesystem::path native(const std::string& path) { return std::filesystem::path(wide(path)); }

// Under Wine: the host path of a Windows path, through Wine's own export of
// kernel32; empty on Windows itself.
std::string host_path_under_wine(const std::string& path) {
  using ToUnix = char*(CDECL*)(LPCWSTR);
  const auto to_unix = reinterpret_cast<ToUnix>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!to_unix) return std::string();
  char* unix_path = to_unix(wide(path).c_str());
  if (!unix_path) return std::string();
  std::string out(unix_path);
  HeapFree(GetProcessHeap(), 0, unix_path);
  return out;
}

// A registry or shell call run under Wine must stay inside the prefix the
// test script made; on Windows there is nothing to compare with.
void expect_inside_the_prefix(const std::string& path) {
  const bool under_wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!under_wine) return;
  const std::string host = host_path_under_wine(path);
  const char* prefix = std::getenv("WINEPREFIX");
  ASSERT_FALSE(host.empty()) << path;
  ASSERT_NE(prefix, nullptr);
  EXPECT_EQ(host.rfind(std::string(prefix) + "/", 0), 0u) << path << " is " << host;
}

TEST(ShellWin32Test, UninstallRecordWrittenAndReadBack) {
  platform_uninstall_key_delete(kTestKey);
  // A folder name outside ASCII survives the UTF-8 and UTF-16 round trip.
  const std::string folder = "C:\\Users\\Ann\\Spiele\\Zarnok \xc3\xa9t\xc3\xa9";
  const PlatformValue values[] = {
      {"DisplayName", VALUE_TEXT, "Zarnok (native PC edition)", 0},
      {"InstallLocation", VALUE_TEXT, folder.c_str(), 0},
      {"NoModify", VALUE_NUMBER, nullptr, 1},
      {"EstimatedSize", VALUE_NUMBER, nullptr, 123456},
  };
  ASSERT_TRUE(platform_uninstall_key_write(kTestKey, values, std::size(values)));

  std::string text;
  EXPECT_TRUE(platform_uninstall_key_read_text(kTestKey, "DisplayName", 1023, text));
  EXPECT_EQ(text, "Zarnok (native PC edition)");
  EXPECT_TRUE(platform_uninstall_key_read_text(kTestKey, "InstallLocation", 1023, text));
  EXPECT_EQ(text, folder);
  // Not cut to fit: refused whole.
  EXPECT_FALSE(platform_uninstall_key_read_text(kTestKey, "InstallLocation", folder.size() - 1, text));
  // A number is not a text, and an absent value is absent.
  EXPECT_FALSE(platform_uninstall_key_read_text(kTestKey, "NoModify", 1023, text));
  EXPECT_FALSE(platform_uninstall_key_read_text(kTestKey, "Publisher", 1023, text));

  // The numbers as REG_DWORD, in the current user's hive.
  const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VX9NativeTest";
  for (const auto& [name, expected] : {std::pair<const wchar_t*, DWORD>{L"NoModify", 1}, {L"EstimatedSize", 123456}}) {
    DWORD number = 0, size = sizeof number;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, expected);
  }
  HKEY machine = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &machine), ERROR_SUCCESS)
      << "nothing under the machine's hive";
  if (machine) RegCloseKey(machine);

  EXPECT_TRUE(platform_uninstall_key_delete(kTestKey));
  EXPECT_FALSE(platform_uninstall_key_read_text(kTestKey, "DisplayName", 1023, text));
  EXPECT_TRUE(platform_uninstall_key_delete(kTestKey)) << "deleting an absent key is not a failure";
}

TEST(ShellWin32Test, DesktopAndProgramsFoldersResolve) {
  const std::string desktop = platform_known_folder(FOLDER_DESKTOP);
  const std::string programs = platform_known_folder(FOLDER_PROGRAMS);
  const std::string local = platform_known_folder(FOLDER_LOCAL_APP_DATA);
  for (const std::string& folder : {desktop, programs, local}) {
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\') << folder;
    EXPECT_TRUE(platform_is_folder(folder.c_str())) << folder;
    expect_inside_the_prefix(folder);
  }
  EXPECT_NE(desktop, programs);
  EXPECT_EQ(platform_shortcut_path(FOLDER_DESKTOP, "Zarnok"), desktop + "\\Zarnok.lnk");
  EXPECT_EQ(platform_shortcut_path(FOLDER_PROGRAMS, "Zarnok"), programs + "\\Zarnok.lnk");
}

// A shell link saved by the platform layer, loaded back by the shell link object.
TEST(ShellWin32Test, ShortcutLoadsBackWithItsTarget) {
  TempFolder temp;
  const std::string folder = temp.path() + "\\Spiele \xc3\xa9t\xc3\xa9";
  ASSERT_TRUE(std::filesystem::create_directories(native(folder)));
  const std::string target = folder + "\\VX9.exe";
  std::ofstream(native(target), std::ios::binary) << "MZ";
  const std::string link = platform_shortcut_path(FOLDER_DESKTOP, "Zarnok link test");
  ASSERT_FALSE(link.empty());
  platform_delete_file(link.c_str());
  ASSERT_TRUE(platform_create_shortcut(link.c_str(), target.c_str(), folder.c_str(), "Zarnok", nullptr));
  expect_inside_the_prefix(link);

  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IShellLinkW* shell_link = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&shell_link))));
  IPersistFile* file = nullptr;
  ASSERT_TRUE(SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
  EXPECT_TRUE(SUCCEEDED(file->Load(wide(link).c_str(), STGM_READ)));
  wchar_t text[MAX_PATH] = {};
  EXPECT_EQ(shell_link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH), S_OK);
  const std::string loaded_target = utf8(text);
  text[0] = 0;
  shell_link->GetWorkingDirectory(text, MAX_PATH);
  const std::string loaded_folder = utf8(text);
  text[0] = 0;
  shell_link->GetDescription(text, MAX_PATH);
  const std::string loaded_description = utf8(text);
  file->Release();
  shell_link->Release();
  CoUninitialize();

  // The same file, whichever spelling of the path the shell hands back.
  EXPECT_TRUE(std::filesystem::equivalent(native(loaded_target), native(target)))
      << loaded_target;
  EXPECT_TRUE(std::filesystem::equivalent(native(loaded_folder), native(folder)))
      << loaded_folder;
  EXPECT_EQ(loaded_description, "Zarnok");
  EXPECT_TRUE(platform_delete_file(link.c_str()));
}

}  // namespace
