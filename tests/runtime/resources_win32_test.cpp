// The Windows program file carries its application icon group and version
// block (Explorer, shortcuts and the uninstall entry show them).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring widen(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  return out;
}

TEST(WindowsResources, GameProgramIconAndVersion) {
  const std::wstring path = widen(VX9_PROGRAM_PATH);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  // Icon group 1: a header of three words, then one 14-byte entry per image.
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
  ASSERT_NE(group, nullptr);
  const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header[1], 1);  // type: icon
  EXPECT_EQ(header[2], 7);  // 16, 24, 32, 48, 64, 128 and 256 pixels
  FreeLibrary(module);

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
  const struct { const wchar_t* key; const wchar_t* value; } expected[] = {
      {L"ProductName", L"Zarnok native"},
      {L"FileVersion", L"1.0"},
  };
  for (const auto& row : expected) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + row.key;
    wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring(value), row.value);
  }
}

}  // namespace
