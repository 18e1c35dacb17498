// Serial ports from the device-installation service: the present devices of the Ports class.
#include "serial/port_enumeration.h"
#include "serial/text_conversion.h"

#ifndef WIN32_LEAN_AND_MEAN
#  define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <setupapi.h>

#include <cwchar>
#include <vector>

namespace serial {

namespace {

// {4D36E978-E325-11CE-BFC1-08002BE10318}: serial and parallel ports.
const GUID portsClass = {0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

constexpr size_t textBufferLength = 256;

std::string toUtf8(const wchar_t *text, size_t length)
{
    return utf16ToUtf8(std::u16string(text, text + length));
}

/** Reads the device's "PortName"; false when it cannot be read. */
bool readPortName(HDEVINFO devices, SP_DEVINFO_DATA &device, std::wstring &name)
{
    const HKEY key = ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == reinterpret_cast<HKEY>(INVALID_HANDLE_VALUE)) {
        return false;
    }
    wchar_t buffer[textBufferLength] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    const LONG result = ::RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    ::RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) {
        return false;
    }
    // The stored value need not end with a NUL; stop at the reported length.
    const size_t length = size / sizeof(wchar_t);
    name.assign(buffer, ::wcsnlen(buffer, length < textBufferLength ? length : textBufferLength));
    return true;
}

/** A text property (or the first entry of a list property); empty when the device has none. */
std::wstring readProperty(HDEVINFO devices, SP_DEVINFO_DATA &device, DWORD property)
{
    std::vector<wchar_t> buffer(textBufferLength);
    // A long hardware-identifier list must not make the device look as if it had none: retry once at the size
    // the system asks for.
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD required = 0;
        if (::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr,
                                                reinterpret_cast<PBYTE>(buffer.data()),
                                                static_cast<DWORD>(buffer.size() * sizeof(wchar_t)), &required)) {
            return std::wstring(buffer.data(), ::wcsnlen(buffer.data(), buffer.size()));
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || required == 0) {
            return {};
        }
        buffer.assign(required / sizeof(wchar_t) + 1, L'\0');
    }
    return {};
}

/** Releases the device list however the enumeration ends. */
class DeviceList
{
public:
    DeviceList() : m_devices(::SetupDiGetClassDevsW(&portsClass, nullptr, nullptr, DIGCF_PRESENT)) {}
    ~DeviceList()
    {
        if (valid()) {
            ::SetupDiDestroyDeviceInfoList(m_devices);
        }
    }
    DeviceList(const DeviceList &) = delete;
    DeviceList &operator=(const DeviceList &) = delete;

    [[nodiscard]] bool valid() const { return m_devices != INVALID_HANDLE_VALUE; }
    [[nodiscard]] HDEVINFO get() const { return m_devices; }

private:
    HDEVINFO m_devices;
};

} // namespace

std::vector<PortInfo> enumeratePorts()
{
    std::vector<PortInfo> ports;
    const DeviceList list;
    if (!list.valid()) {
        return ports;
    }
    const HDEVINFO devices = list.get();

    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        std::wstring name;
        if (!readPortName(devices, device, name)) {
            continue;
        }
        if (name.find(L"LPT") != std::wstring::npos) {
            continue;
        }
        const std::wstring description = readProperty(devices, device, SPDRP_FRIENDLYNAME);
        const std::wstring hardwareId = readProperty(devices, device, SPDRP_HARDWAREID);
        ports.push_back({toUtf8(name.data(), name.size()), toUtf8(description.data(), description.size()),
                         toUtf8(hardwareId.data(), hardwareId.size())});
    }
    return ports;
}

} // namespace serial
