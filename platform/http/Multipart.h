#pragma once
// multipart/form-data bodies (RFC 7578) for uploads of files sent byte for byte.

#include <string>
#include <vector>

namespace qv::platform {

struct HttpRequest;

struct MultipartPart {
  std::string name;
  std::string fileName;     // empty: a plain field, no filename parameter
  std::string contentType;  // empty: the part carries no Content-Type line
  std::string bytes;
};

// Puts the parts as the request's body and its Content-Type header, with a boundary of random
// letters that none of the parts' bytes holds. Quotes and line breaks in names are percent-encoded,
// as browsers do, so a file's name can never end the header it stands in.
void SetMultipartBody(HttpRequest& request, const std::vector<MultipartPart>& parts);

}  // namespace qv::platform
