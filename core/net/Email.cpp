#include "core/net/Email.h"

#include <filesystem>
#include <mutex>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/base/Textos.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace detail_email {

std::mutex mutex;
ProvedorContaEmailEmpresa provedor;

std::string CampoEmpresa(const char* nome) {
  TDAOConexao* dao = TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(nome) : std::string{};
}

std::vector<std::string> Destinatarios(const std::string& lista) {
  std::vector<std::string> out;
  std::string atual;
  auto fecha = [&] {
    const auto ini = atual.find_first_not_of(" \t");
    if (ini != std::string::npos) out.push_back(atual.substr(ini, atual.find_last_not_of(" \t") - ini + 1));
    atual.clear();
  };
  for (char c : lista) {
    if (c == ',' || c == ';') fecha();
    else atual += c;
  }
  fecha();
  return out;
}

std::string Junta(const std::vector<std::string>& linhas) {
  std::string s;
  for (const auto& l : linhas) s += l + "\r\n";
  return s;
}

void Registra(const qv::platform::SmtpResult& r) {
  API::GravalogEmail(r.ok ? 250 : 0, r.ok ? "Mensagem enviada" : r.error);
}

}  // namespace detail_email

void SetContaEmailEmpresa(ProvedorContaEmailEmpresa p) {
  std::lock_guard lock(detail_email::mutex);
  detail_email::provedor = std::move(p);
}

bool ContaEmailEmpresa(TContaEmail& conta) {
  ProvedorContaEmailEmpresa p;
  {
    std::lock_guard lock(detail_email::mutex);
    p = detail_email::provedor;
  }
  if (!p) return false;
  conta = p();
  return true;
}

std::string EscapaHtml(const std::string& texto) { return qv::text::EscapaHtml(texto); }

std::vector<std::string> LayoutPadraoEmail(const std::string& titulo, const std::vector<std::string>& detalhes,
                                           const std::vector<std::string>& rodape) {
  using detail_email::CampoEmpresa;
  const Date hoje = Date::Hoje();
  std::vector<std::string> l;
  l.push_back("<html><body style=\"font-family: Arial, Helvetica, sans-serif;\">");
  l.push_back("<table width=\"650\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\" align=\"center\">");
  l.push_back("<tr><td style=\"background-color:#1f4e79;color:#ffffff;padding:16px;font-size:18px;\">" +
              EscapaHtml(titulo) + "</td></tr>");
  l.push_back("<tr><td style=\"padding:16px;\">");
  l.push_back("<table width=\"100%\" style=\"border:1px solid #cccccc;\"><tr><td style=\"padding:12px;\">");
  l.push_back("<h3>" + EscapaHtml(CampoEmpresa("FANTASIA")) + "</h3>");
  for (const auto& d : detalhes) l.push_back("<p>" + d + "</p>");
  l.push_back("</td></tr></table>");
  l.push_back("</td></tr>");
  l.push_back("<tr><td style=\"padding:0 16px;\">");
  for (const auto& r : rodape) l.push_back("<p>" + r + "</p>");
  l.push_back("</td></tr>");
  l.push_back("<tr><td style=\"padding:16px;font-size:12px;color:#555555;\">");
  l.push_back(EscapaHtml(CampoEmpresa("RAZAO")) + " - CNPJ: " + EscapaHtml(CampoEmpresa("CNPJ")) + "<br>");
  l.push_back(EscapaHtml(CampoEmpresa("ENDERECO")) + ", " + EscapaHtml(CampoEmpresa("NUMERO")) + " - " +
              EscapaHtml(CampoEmpresa("CIDADE")) + "/" + EscapaHtml(CampoEmpresa("UF")) + "<br>");
  l.push_back("Telefone: " + EscapaHtml(CampoEmpresa("TELEFONE")) + " - E-mail: " + EscapaHtml(CampoEmpresa("EMAIL")));
  l.push_back("</td></tr>");
  l.push_back("<tr><td style=\"padding:8px 16px;font-size:11px;color:#888888;text-align:center;\">"
              "Mervo - " +
              std::string(textos::kProduto) + " - " + hoje.ToString() + " - " + std::to_string(hoje.Ano()) +
              "</td></tr>");
  l.push_back("</table></body></html>");
  return l;
}

bool TEmail::EnviaEmail() {
  const ConfiguracaoRede c = ConfiguracaoRedeAtual();
  qv::platform::SmtpSettings s;
  s.host = c.smtpHost;
  s.port = c.smtpPorta;
  s.user = c.smtpUsuario;
  s.password = c.smtpSenha;
  s.caFile = c.smtpCaFile;
  s.security = qv::platform::smtpSecurity(c.smtpSeguranca);
  qv::platform::MailMessage m{.fromAddress = c.smtpRemetente, .fromName = c.smtpNomeRemetente, .to = {email},
                              .subject = Subject, .html = detail_email::Junta(msg)};
  const auto r = qv::platform::smtpSend(s, m);
  detail_email::Registra(r);
  if (r.ok) return true;
  if (r.failure == qv::platform::HttpFailure::Unreachable || r.failure == qv::platform::HttpFailure::Timeout)
    throw AppError("Não foi possível conectar ao servidor de e-mail", r.error);
  return false;
}

bool TEmailDocumentos::EnviaEmail() {
  try {
    TContaEmail conta;
    if (!ContaEmailEmpresa(conta)) return false;
    qv::platform::MailMessage m{.fromAddress = conta.remetente, .fromName = detail_email::CampoEmpresa("FANTASIA"),
                                .to = detail_email::Destinatarios(email), .subject = Subject,
                                .html = detail_email::Junta(msg)};
    if (m.to.empty()) return false;
    for (const auto& a : arquivos) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(a, ec)) continue;
      m.attachments.push_back({a, "Arquivo Anexo: " + std::filesystem::path(a).filename().string()});
    }
    const auto r = qv::platform::smtpSend(conta.smtp, m);
    detail_email::Registra(r);
    return r.ok;
  } catch (const std::exception& e) {
    API::GravalogEmail(0, e.what());
    return false;
  }
}

}  // namespace qv::core
