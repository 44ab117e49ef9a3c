/*
 * Implements the host services on Win32. UTF-8 text from the callers goes through to_wide before a
 * wide API call, and results come back through to_utf8 for fixed buffers or utf8_of for strings of
 * any length. A text that cannot be converted becomes an empty string, which the file functions
 * treat as failure before they touch the disk. The dialogs and the shortcut writer join a COM
 * apartment just for their own call. Self-removal spans two processes: platform_remove_self starts
 * a copy of the program with a special switch, and platform_removal_helper recognises that switch
 * in the copy and does the deleting.
 */
#include "platform/platform.h"

#include <windows.h>
#include <mmsystem.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// Automated runs select SDL's dummy or offscreen video driver: nobody could
// answer a modal box or dialog there, so none is shown.
bool headless() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Declared ahead of its definition because platform_error_box below already needs it.
std::wstring to_wide(const char* text);

}  // namespace

void platform_error_box(const char* caption, const char* text) {
  if (headless()) return;
  // The texts are UTF-8 (a path in them may hold any character).
  MessageBoxW(nullptr, to_wide(text).c_str(), to_wide(caption).c_str(), MB_OK | MB_ICONERROR);
}

void platform_timer_resolution_begin() {
  // There is no matching timeEndPeriod: the request is meant to last until the process ends, when
  // Windows drops it.
  timeBeginPeriod(1);
}

std::string platform_module_path() {
  wchar_t wide[32768];
  // On success n counts the units without the terminator. A path that does not fit is cut and n
  // equals the buffer size, so the test below rejects n >= 32768 rather than return a cut path.
  DWORD n = GetModuleFileNameW(nullptr, wide, sizeof wide / sizeof wide[0]);
  if (n == 0 || n >= sizeof wide / sizeof wide[0]) return std::string();
  // The length is passed explicitly, so neither this count nor the conversion includes a
  // terminator and the string needs no trimming afterwards.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(n), out.data(), bytes, nullptr, nullptr);
  return out;
}

namespace {

// UTF-16 copy of a UTF-8 text; empty when it is empty or not valid UTF-8.
std::wstring to_wide(const char* text) {
  if (!text) return std::wstring();
  // Length -1 makes the count include the terminator: "abc" gives 4 units, and the resize below
  // cuts the string back to 3. Without that resize a stray zero would sit inside every path built
  // by appending to the result.
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
  if (units <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, out.data(), units);
  out.resize(static_cast<size_t>(units) - 1);
  return out;
}

// UTF-8 copy of a UTF-16 text into out; false (out left empty) when it does not fit.
bool to_utf8(const wchar_t* text, char* out, size_t size) {
  // With no room even for a terminator, out must not be written at all.
  if (size == 0) return false;
  out[0] = 0;
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator, so a text of 5 bytes needs size 6, and bytes equal to size
  // still fits. The whole text is measured before anything is stored, so a path is never handed
  // back cut.
  if (bytes <= 0 || static_cast<size_t>(bytes) > size) return false;
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out, bytes, nullptr, nullptr);
  return true;
}

// The SDL window's native handle, or none (the dialog then has no owner).
HWND native_handle(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_SysWMinfo info;
  // SDL compares this version with its own before it fills the structure, so it has to be set
  // before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
  return info.info.win.window;
}

// Turns a dialog's path into the result both picks share: an empty path counts as cancelled, and
// one that does not fit out as too long.
PickResult store_pick(const wchar_t* path, char* out, size_t size) {
  if (!path[0]) return PICK_CANCELLED;
  return to_utf8(path, out, size) ? PICK_CHOSEN : PICK_TOO_LONG;
}

}  // namespace

PickResult platform_pick_file(SDL_Window* owner, const char* title, char* out, size_t size) {
  if (headless()) return PICK_IN_WINDOW;
  // Pairs of label and pattern, each ended by a zero. The list itself ends with an extra zero,
  // which the literal's own terminator supplies after the last \0.
  static const wchar_t filter[] = L"Zarnok game files (VX9.EXE, .zip)\0*.exe;*.zip\0All files\0*.*\0";
  wchar_t result[4096] = {};
  const std::wstring wide_title = to_wide(title);
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = native_handle(owner);
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = result;
  // Counted in UTF-16 units, not bytes.
  dialog.nMaxFile = sizeof result / sizeof result[0];
  dialog.lpstrTitle = wide_title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return PICK_CANCELLED;
  return store_pick(result, out, size);
}

PickResult platform_pick_folder(SDL_Window* owner, const char* title, char* out, size_t size) {
  if (headless()) return PICK_IN_WINDOW;
  // This fails when the thread already belongs to another kind of apartment. COM is usable then
  // too, so the result is not a reason to stop; it only decides whether CoUninitialize is owed at
  // the end.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Stays the answer whenever one of the nested steps below fails, including Show, which reports a
  // failure when the user cancels.
  PickResult picked = PICK_CANCELLED;
  IFileOpenDialog* dialog = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                 reinterpret_cast<void**>(&dialog)))) {
    FILEOPENDIALOGOPTIONS options = 0;
    // The dialog's default options are read first and extended, so that they are not lost.
    // FOS_FORCEFILESYSTEM limits the choice to items with a real path, which GetDisplayName needs
    // below.
    if (SUCCEEDED(dialog->GetOptions(&options)) &&
        SUCCEEDED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM))) {
      const std::wstring wide_title = to_wide(title);
      dialog->SetTitle(wide_title.c_str());
      if (SUCCEEDED(dialog->Show(native_handle(owner)))) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->GetResult(&item))) {
          PWSTR name = nullptr;
          if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
            picked = store_pick(name, out, size);
            // The shell allocated the name and the caller must free it; store_pick has already
            // copied it into out.
            CoTaskMemFree(name);
          }
          item->Release();
        }
      }
    }
    dialog->Release();
  }
  // Each successful CoInitializeEx, including one on a thread that had already joined, needs
  // exactly one CoUninitialize. It comes after the last Release, because COM objects must not
  // outlive the apartment.
  if (SUCCEEDED(com)) CoUninitialize();
  return picked;
}

namespace {

// ShellExecuteW "open" of a file or folder, SW_SHOWNORMAL. The shell's own
// error box is suppressed: it is modal and would hold the caller until someone
// closes it, and the setup window reports a failed start itself.
bool shell_open(const std::wstring& file, const std::wstring& folder) {
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  // SEE_MASK_NOASYNC makes the call finish the launch before it returns, so it works from a thread
  // without a message loop or one that ends soon after.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  // With no folder given, the started program gets the current folder of this process.
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != FALSE;
}

}  // namespace

bool platform_start_program(const char* path, const char* working_folder) {
  return shell_open(to_wide(path), to_wide(working_folder ? working_folder : ""));
}

bool platform_open_folder(const char* path) {
  return shell_open(to_wide(path), std::wstring());
}

void platform_set_dpi_aware() {
  // Has to run before the process creates its first window to take effect.
  SetProcessDPIAware();
}

std::string platform_known_folder(PlatformFolder which) {
  int csidl = CSIDL_LOCAL_APPDATA;  // 28
  if (which == FOLDER_DESKTOP) csidl = CSIDL_DESKTOPDIRECTORY;  // 16
  if (which == FOLDER_PROGRAMS) csidl = CSIDL_PROGRAMS;         // 2
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return std::string();
  char out[1024];
  // The buffer is ample: a path of at most 259 units takes at most 3 bytes each in UTF-8, so 777
  // bytes and the terminator.
  return to_utf8(path, out, sizeof out) ? std::string(out) : std::string();
}

// ---- Host files ----

namespace {

// UTF-8 copy of a UTF-16 text of any length.
std::string utf8_of(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // 0 is a failed conversion and 1 is the terminator alone; both give an empty string.
  if (bytes <= 1) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes) - 1);
  return out;
}

}  // namespace

FILE* platform_open_file(const char* path, const char* mode) {
  const std::wstring wide = to_wide(path);
  const std::wstring wide_mode = to_wide(mode);
  if (wide.empty() || wide_mode.empty()) return nullptr;
  return _wfopen(wide.c_str(), wide_mode.c_str());
}

bool platform_replace_file(const char* from, const char* to) {
  const std::wstring source = to_wide(from);
  const std::wstring target = to_wide(to);
  // The write-through flag makes the call return only once the move has reached the disk. Copying
  // is not allowed by the flags, so from and to must be on the same volume.
  return !source.empty() && !target.empty() &&
         MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

PlatformPathKind platform_path_kind(const char* path) {
  const std::wstring wide = to_wide(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return PATH_MISSING;
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PATH_FOLDER : PATH_FILE;
}

bool platform_list_folder(const char* path, std::vector<PlatformFolderItem>& items) {
  items.clear();
  std::wstring pattern = to_wide(path);
  if (pattern.empty()) return false;
  // The search needs a wildcard: "C:\Games" becomes "C:\Games\*", while "C:\" gets no second
  // separator.
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  // An empty drive root has no "." entry, so its search finds nothing at all; that is a
  // successful, empty listing. Other errors, such as a missing folder, give false.
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0) continue;
    PlatformFolderItem item{utf8_of(found.cFileName), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, 0};
    // Windows splits the size into two 32-bit halves. The high one is widened before the shift:
    // high 1 and low 5 give 4294967301.
    if (!item.is_folder)
      item.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    items.push_back(std::move(item));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return true;
}

bool platform_set_current_folder(const char* path) {
  const std::wstring wide = to_wide(path);
  return !wide.empty() && SetCurrentDirectoryW(wide.c_str()) != 0;
}

std::string platform_current_folder() {
  const DWORD units = GetCurrentDirectoryW(0, nullptr);
  if (units == 0) return std::string();
  std::vector<wchar_t> buffer(units + 1);
  const DWORD written = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  // On success the count leaves out the terminator and is below the buffer size. A larger value
  // means the current folder changed to a longer path between the two calls.
  if (written == 0 || written >= buffer.size()) return std::string();
  return utf8_of(buffer.data());
}

const char* platform_environment(const char* name) {
  // One converted value per name, kept for the caller.
  static std::map<std::string, std::string> values;
  const std::wstring wide_name = to_wide(name);
  if (wide_name.empty()) return nullptr;
  // The process environment itself (the C library's copy may hold only the narrow form).
  const DWORD units = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  // The size asked for includes the terminator, so a variable set to an empty text gives 1 and
  // returns "", while 0 means it is not set.
  if (units == 0) return nullptr;
  std::vector<wchar_t> value(units + 1);
  const DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), static_cast<DWORD>(value.size()));
  // The variable grew between the two calls; the buffer then holds nothing usable.
  if (written >= value.size()) return nullptr;
  value[written] = 0;
  // Map entries do not move when others are added, so the returned pointer survives calls for
  // other names. A call for the same name overwrites this string and may move its text.
  std::string& kept = values[name];
  kept = utf8_of(value.data());
  return kept.c_str();
}

bool platform_is_folder(const char* path) {
  const std::wstring wide = to_wide(path);
  if (wide.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // The error value has every bit set, the folder bit included, so it must be ruled out before the
  // bit is tested.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool platform_create_folder(const char* path) {
  const std::wstring wide = to_wide(path);
  // An existing folder also gives false, since CreateDirectoryW fails on it.
  return !wide.empty() && CreateDirectoryW(wide.c_str(), nullptr) != 0;
}

int64_t platform_file_size(const char* path) {
  const std::wstring wide = to_wide(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return -1;
  return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

bool platform_copy_file(const char* from, const char* to) {
  const std::wstring source = to_wide(from);
  const std::wstring target = to_wide(to);
  // The last argument, FALSE, means do not fail when the target exists, which is what replaces an
  // older copy.
  return !source.empty() && !target.empty() && CopyFileW(source.c_str(), target.c_str(), FALSE) != 0;
}

bool platform_delete_file(const char* path) {
  const std::wstring wide = to_wide(path);
  return !wide.empty() && DeleteFileW(wide.c_str()) != 0;
}

bool platform_remove_empty_folder(const char* path) {
  const std::wstring wide = to_wide(path);
  return !wide.empty() && RemoveDirectoryW(wide.c_str()) != 0;
}

// ---- Installation and removal ----

bool platform_make_executable(const char*) {
  return true;  // Windows runs any .exe file
}

// ---- Shell links ----

std::string platform_shortcut_path(PlatformFolder folder, const char* name) {
  const std::string base = platform_known_folder(folder);
  if (base.empty()) return std::string();
  return base + "\\" + name + ".lnk";
}

bool platform_create_shortcut(const char* link_path, const char* target, const char* working_folder,
                              const char* name, const char* /*icon_file: the link shows the target's own icon*/) {
  const std::wstring link = to_wide(link_path);
  const std::wstring program = to_wide(target);
  const std::wstring folder = to_wide(working_folder);
  const std::wstring description = to_wide(name);
  // Only the link's own path and the program are required; an empty working folder or description
  // is accepted.
  if (link.empty() || program.empty()) return false;
  // The shell link object is apartment-threaded; the installer thread joins
  // an apartment for the time of this call.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool saved = false;
  IShellLinkW* shell_link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&shell_link)))) {
    shell_link->SetPath(program.c_str());
    shell_link->SetWorkingDirectory(folder.c_str());
    shell_link->SetDescription(description.c_str());
    // Icon 0 is the first icon in the program file.
    shell_link->SetIconLocation(program.c_str(), 0);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      // The link exists on disk only after this call; the setters above just fill the object in
      // memory. So this result alone decides what is returned.
      saved = SUCCEEDED(file->Save(link.c_str(), TRUE));
      file->Release();
    }
    shell_link->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return saved;
}

// ---- The uninstall registry key ----

namespace {

std::wstring uninstall_key_path(const char* key) {
  return L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + to_wide(key);
}

}  // namespace

bool platform_uninstall_key_write(const char* key, const PlatformValue* values, size_t count) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, uninstall_key_path(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return false;
  for (size_t i = 0; i < count; ++i) {
    const std::wstring name = to_wide(values[i].name);
    if (values[i].type == VALUE_NUMBER) {
      const DWORD number = values[i].number;
      RegSetValueExW(handle, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
      // REG_SZ: the UTF-16 text with its terminator.
      const std::wstring text = to_wide(values[i].text ? values[i].text : "");
      // The size is in bytes and includes the terminator: "1.0" is 3 units, so (3 + 1) * 2 = 8
      // bytes.
      RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
  }
  RegCloseKey(handle);
  return true;
}

bool platform_uninstall_key_read_text(const char* key, const char* name, size_t max_bytes, std::string& out) {
  out.clear();
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, uninstall_key_path(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return false;
  wchar_t buffer[1024 + 1] = {};
  DWORD type = 0;
  // One unit less than the buffer holds. The registry does not guarantee a terminator in stored
  // text, so the spare unit keeps room for one: a full read of 2048 bytes puts the zero at index
  // 1024, the last element.
  DWORD bytes = 1024 * sizeof(wchar_t);
  const LONG status = RegQueryValueExW(handle, to_wide(name).c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(handle);
  // A value longer than the buffer is not cut: a cut path names another folder.
  if (status != ERROR_SUCCESS || type != REG_SZ) return false;
  buffer[bytes / sizeof(wchar_t)] = 0;
  // to_utf8 counts the terminator, max_bytes does not, hence the extra byte.
  std::vector<char> utf8(max_bytes + 1);
  if (!to_utf8(buffer, utf8.data(), utf8.size())) return false;
  out = utf8.data();
  return true;
}

bool platform_uninstall_key_delete(const char* key) {
  const LONG status = RegDeleteKeyW(HKEY_CURRENT_USER, uninstall_key_path(key).c_str());
  // A key that was already absent counts as deleted, so a repeated removal succeeds.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// ---- Self-removal ----

namespace {

// Written by platform_remove_self and compared by platform_removal_helper; both sides have to use
// the same text.
constexpr const char* kRemovalSwitch = "--finish-removal";

// One argument as the C runtime and CommandLineToArgvW split it again:
// quoted, with backslashes doubled where they precede a quote. No command
// shell reads this line, so nothing in it is expanded.
std::wstring quoted_argument(const std::wstring& argument) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows what they mean. Before a quote, n
    // of them become 2n + 1, the last one escaping the quote, so \" is written as \\\". Before
    // anything else they stay as they are.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    out += c;
    backslashes = 0;
  }
  // These stand before the closing quote: a folder "C:\Games\" is written with two backslashes at
  // its end. Left single, the last one would escape the quote and the argument would run on.
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

// "C:\Games\Uninstall.exe" gives "C:\Games", without the separator; a bare file name gives an
// empty text.
std::wstring folder_part(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

std::wstring name_part(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

}  // namespace

// True means that the helper was started, not that the files are gone. The caller should end the
// program soon afterwards, since the helper waits only a limited time. The helper's current folder
// is the temporary one, because a process keeps its current folder from being removed.
bool platform_remove_self(const char* own_file, const char* folder) {
  const std::wstring self = to_wide(own_file);
  const std::wstring dir = to_wide(folder);
  if (self.empty() || dir.empty()) return false;
  // The helper runs from a copy in the temporary folder, so that nothing in
  // the install folder is held open while it deletes.
  wchar_t temp[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // When the buffer is too small, the call returns the length it needs instead, which is above
  // MAX_PATH.
  if (length == 0 || length > MAX_PATH) return false;
  const DWORD pid = GetCurrentProcessId();
  // GetTempPathW ends its path with a backslash, so the name can follow directly. The process id
  // keeps the names of uninstallers running at the same time apart.
  const std::wstring helper = std::wstring(temp) + L"vx9-uninstall-" + std::to_wstring(pid) + L".exe";
  if (!CopyFileW(self.c_str(), helper.c_str(), FALSE)) return false;

  std::wstring line = quoted_argument(helper) + L" " + to_wide(kRemovalSwitch) + L" " + std::to_wstring(pid) + L" " +
                      quoted_argument(self) + L" " + quoted_argument(dir);
  // CreateProcessW may write into its command line, so it gets a writable copy with its own
  // terminator.
  std::vector<wchar_t> command(line.begin(), line.end());
  command.push_back(0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process = {};
  // The program is named explicitly: no search path, no shell.
  if (!CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, temp,
                      &startup, &process)) {
    DeleteFileW(helper.c_str());
    return false;
  }
  // Closing the handles only gives up this process's references; the helper keeps running.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Meant to be asked before the normal start: true means the process was a helper and should end
// with *exit_code, even when the arguments were refused. On false, *exit_code is left untouched.
bool platform_removal_helper(int argc, char** argv, int* exit_code) {
  if (argc < 2 || std::strcmp(argv[1], kRemovalSwitch) != 0) return false;
  *exit_code = 1;
  // Exactly five are expected: program, switch, process id, file and folder. The code set above
  // makes each early return below report failure.
  if (argc != 5) return true;
  const DWORD pid = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
  const std::wstring file = to_wide(argv[3]);
  const std::wstring dir = to_wide(argv[4]);
  // Only an uninstaller's own file, inside the folder named with it.
  if (file.empty() || dir.empty() || _wcsicmp(name_part(file).c_str(), L"Uninstall.exe") != 0 ||
      _wcsicmp(folder_part(file).c_str(), dir.c_str()) != 0)
    return true;
  // Waiting needs no right beyond SYNCHRONIZE. No handle usually means that the process has
  // already ended, so the deletion goes ahead at once.
  HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (parent) {
    // At most 30 seconds, so that a program that never ends cannot keep the helper alive for good.
    WaitForSingleObject(parent, 30000);
    CloseHandle(parent);
  }
  // The file can stay locked for a moment after the process has ended.
  for (int attempt = 0; attempt < 50; ++attempt) {
    // A file that is already gone ends the loop as well as a successful delete. Otherwise 50 tries
    // with 100 ms pauses give a lock about 5 seconds to clear.
    if (DeleteFileW(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) break;
    Sleep(100);
  }
  // Removes the folder only if it is empty, so files the user left there keep it in place.
  RemoveDirectoryW(dir.c_str());
  *exit_code = 0;
  return true;
}
