// The device layer's file reads: a read-only handle served from a mapping, against the same
// calls through read system calls, and against plain host calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "tools/host/TemporaryFolder.h"

using namespace wce;

namespace {

constexpr std::size_t kFileSize = 8u << 20;  // one dictionary part
constexpr int kProbesPerSearch = 40;         // a binary search over an index
constexpr DWORD kProbeBytes = 16;
constexpr const char16_t* kDevicePath = u"\\Program Files\\Nerika\\bench.idx";

// A device root with one 8 MiB file, made once for the whole run.
class BenchDevice {
public:
    BenchDevice() {
        if (!m_folder.IsMade()) {
            std::abort();
        }
        m_root = m_folder.Path();
        device::SetRoot(m_root);
        std::filesystem::create_directories(m_root / "Program Files" / "Nerika");
        m_hostPath = (m_root / "Program Files" / "Nerika" / "bench.idx").string();
        std::mt19937 random(7);
        std::string bytes(kFileSize, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        std::ofstream(m_hostPath, std::ios::binary) << bytes;
        for (int i = 0; i < 4096; ++i) {
            m_offsets.push_back(static_cast<LONG>(random() % (kFileSize - kProbeBytes)));
        }
    }
    const std::string& HostPath() const { return m_hostPath; }
    LONG Offset(std::size_t i) const { return m_offsets[i % m_offsets.size()]; }

private:
    host::TemporaryFolder m_folder{"nerika-bench"};
    std::filesystem::path m_root;
    std::string m_hostPath;
    std::vector<LONG> m_offsets;
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

void ProbeThroughLayer(benchmark::State& state, DWORD shareMode) {
    BenchDevice& device = Device();
    HANDLE file = CreateFile(kDevicePath, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, 0, nullptr);
    char bytes[kProbeBytes];
    DWORD read = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        for (int probe = 0; probe < kProbesPerSearch; ++probe) {
            SetFilePointer(file, device.Offset(i++), nullptr, FILE_BEGIN);
            ReadFile(file, bytes, kProbeBytes, &read, nullptr);
            benchmark::DoNotOptimize(bytes);
        }
    }
    CloseHandle(file);
    state.SetItemsProcessed(state.iterations() * kProbesPerSearch);
}

// 40 probes of a binary search on a handle opened for shared reading: served from the mapping.
void BM_ProbesMappedHandle(benchmark::State& state) {
    ProbeThroughLayer(state, FILE_SHARE_READ);
}

// The same calls on a handle that lets others write, which reads through the file.
void BM_ProbesReadingHandle(benchmark::State& state) {
    ProbeThroughLayer(state, FILE_SHARE_READ | FILE_SHARE_WRITE);
}

// The obvious host way: lseek and read per probe.
void BM_ProbesHostLseekRead(benchmark::State& state) {
    BenchDevice& device = Device();
    int fd = open(device.HostPath().c_str(), O_RDONLY);
    char bytes[kProbeBytes];
    std::size_t i = 0;
    for (auto _ : state) {
        for (int probe = 0; probe < kProbesPerSearch; ++probe) {
            lseek(fd, device.Offset(i++), SEEK_SET);
            benchmark::DoNotOptimize(read(fd, bytes, kProbeBytes));
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * kProbesPerSearch);
}

// Opening and closing a file for reading, as every dictionary search does.
void BM_OpenCloseThroughLayer(benchmark::State& state) {
    Device();
    for (auto _ : state) {
        HANDLE file = CreateFile(kDevicePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        benchmark::DoNotOptimize(file);
        CloseHandle(file);
    }
}

// What every dictionary search does with each of its files: open, a few small reads, close.
void BM_OpenReadCloseThroughLayer(benchmark::State& state) {
    BenchDevice& device = Device();
    char bytes[kProbeBytes];
    DWORD read = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        HANDLE file = CreateFile(kDevicePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFilePointer(file, device.Offset(i++), nullptr, FILE_BEGIN);
        ReadFile(file, bytes, kProbeBytes, &read, nullptr);
        benchmark::DoNotOptimize(bytes);
        CloseHandle(file);
    }
}

// The same with plain host calls.
void BM_OpenReadCloseHost(benchmark::State& state) {
    BenchDevice& device = Device();
    char bytes[kProbeBytes];
    std::size_t i = 0;
    for (auto _ : state) {
        int fd = open(device.HostPath().c_str(), O_RDONLY);
        benchmark::DoNotOptimize(pread(fd, bytes, kProbeBytes, device.Offset(i++)));
        close(fd);
    }
}

// The host calls a mapping without the layer's cache would make.
void BM_OpenCloseHostMmap(benchmark::State& state) {
    BenchDevice& device = Device();
    for (auto _ : state) {
        int fd = open(device.HostPath().c_str(), O_RDONLY);
        struct stat info {};
        fstat(fd, &info);
        void* data = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
        benchmark::DoNotOptimize(data);
        munmap(data, static_cast<std::size_t>(info.st_size));
        close(fd);
    }
}

// Plain open and close, the least a host program pays.
void BM_OpenCloseHost(benchmark::State& state) {
    BenchDevice& device = Device();
    for (auto _ : state) {
        int fd = open(device.HostPath().c_str(), O_RDONLY);
        benchmark::DoNotOptimize(fd);
        close(fd);
    }
}

}  // namespace

BENCHMARK(BM_ProbesMappedHandle);
BENCHMARK(BM_ProbesReadingHandle);
BENCHMARK(BM_ProbesHostLseekRead);
BENCHMARK(BM_OpenCloseThroughLayer);
BENCHMARK(BM_OpenReadCloseThroughLayer);
BENCHMARK(BM_OpenReadCloseHost);
BENCHMARK(BM_OpenCloseHostMmap);
BENCHMARK(BM_OpenCloseHost);

BENCHMARK_MAIN();
