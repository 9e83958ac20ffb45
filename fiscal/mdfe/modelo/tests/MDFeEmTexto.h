#pragma once
// A manifest's XML as text to compare with a golden file: one element a line, with the signature
// left out and what differs from run to run masked (the emission's clock, the random code and the
// key made from them, the vehicle's key of the run). The window's path and the model's path with
// no window are held to the same file.
#include <regex>
#include <string>

namespace qv::mdfe::teste {

inline std::string MDFeEmTexto(std::string xml) {
  // The signature is the certificate's; the signed document is the same without it.
  xml = std::regex_replace(xml, std::regex("<Signature[\\s\\S]*</Signature>"), "");
  xml = std::regex_replace(xml, std::regex("<\\?xml[^>]*\\?>"), "");
  // The QR code's address is the key's, which the signature's step adds.
  xml = std::regex_replace(xml, std::regex("<infMDFeSupl>[\\s\\S]*</infMDFeSupl>"), "");
  for (const char* tag : {"dhEmi", "dhIniViagem", "cMDF", "cDV", "cInt"})
    xml = std::regex_replace(xml, std::regex(std::string("<") + tag + ">[^<]*</" + tag + ">"),
                             std::string("<") + tag + ">*</" + tag + ">");
  xml = std::regex_replace(xml, std::regex("Id=\"MDFe[0-9]*\""), "Id=\"MDFe*\"");
  xml = std::regex_replace(xml, std::regex(">\\s*<"), ">\n<");
  return xml + "\n";
}

}  // namespace qv::mdfe::teste
