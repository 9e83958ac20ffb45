// A provider's reader that matches an answer's text with std::regex: refused.
#include <regex>
#include <string>

std::string Mensagem(const std::string& resposta) {
  static const std::regex kMensagem("<mensagem>([^<]*)</mensagem>");
  std::smatch m;
  return std::regex_search(resposta, m, kMensagem) ? m[1].str() : std::string();  // std::regex in a comment is no use
}
