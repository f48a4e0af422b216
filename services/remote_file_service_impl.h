#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/remote_file_service.h"
#include "services/net_request_queue.h"

namespace PJ::Helper {

// The facade's configuration table and file download over the serial HTTP queue. Off (every
// configuration request answers (false, "")) until a base address is set. Downloads take only http
// and https addresses into a file directly inside the picture folder, written to a temporary file
// there and renamed over the target. Every request is answered once, on a later frame.
class RemoteFileServiceImpl final : public Client::Base::RemoteFileService {
public:
    static constexpr size_t kMaxConfigBytes = 256u << 10;
    static constexpr size_t kMaxFileBytes = 4u << 20;

    RemoteFileServiceImpl(NetRequestQueue& queue, std::filesystem::path images_folder)
        : queue_(queue), images_folder_(std::move(images_folder)) {}
    // Withdraws itself when it is the published service.
    ~RemoteFileServiceImpl() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    RemoteFileServiceImpl(const RemoteFileServiceImpl&) = delete;
    RemoteFileServiceImpl& operator=(const RemoteFileServiceImpl&) = delete;

    // "https://host/path/" (a missing final "/" is added); empty switches the configuration requests
    // off.
    void SetConfigBaseUrl(std::string base_url);

    void LoadConfigCloud(std::string table, OnConfig done) override;
    void FileDownload(std::string remote_url, std::string local_url, OnDownload done) override;
    // Once per frame, after the queue: answers the requests refused without a transfer.
    void MoveFrame();

    // The file a "file://" address names when it lies directly inside the picture folder under a
    // plain name; empty otherwise.
    std::filesystem::path LocalTarget(const std::string& local_url) const;
    static bool IsWebAddress(const std::string& url);

private:
    NetRequestQueue& queue_;
    std::filesystem::path images_folder_;
    std::string config_base_url_;
    std::vector<std::function<void()>> refused_;
    std::vector<std::function<void()>> due_;
    uint64_t temp_count_ = 0;
};

}  // namespace PJ::Helper
