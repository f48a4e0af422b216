#pragma once

#include <functional>
#include <string>

namespace Client::Base {

// Remote documents and files as the records fetch them (the helper facade's configuration table and
// file download); the services implement it over the HTTP client. Every request is answered exactly
// once, on a later frame, never inside the call.
class RemoteFileService {
public:
    using OnConfig = std::function<void(bool success, std::string text)>;
    using OnDownload = std::function<void(bool success)>;

    virtual ~RemoteFileService() = default;
    // The configuration table `table` ("config_3"); (false, "") while no base address is set.
    virtual void LoadConfigCloud(std::string table, OnConfig done) = 0;
    // Fetches an http or https address into `local_url` ("file://" + a file inside the picture
    // cache); anything else answers false without a request.
    virtual void FileDownload(std::string remote_url, std::string local_url, OnDownload done) = 0;

    // The instance the program uses; none until the application or a test sets one.
    static RemoteFileService* Current() { return current_; }
    static void SetCurrent(RemoteFileService* service) { current_ = service; }

private:
    static inline RemoteFileService* current_ = nullptr;
};

}  // namespace Client::Base
