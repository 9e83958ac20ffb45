// Each client gets one mail with its slips as a PDF, through the company's own mail account.
#include <QString>

#include <algorithm>
#include <filesystem>

#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "core/data/ClasseBase.h"
#include "engines/core/comp/RIDoVizaSmtp.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "core/base/Textos.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "platform/os/InstallRoot.h"

namespace qv::finance::boletos {

using qv::core::API;
using qv::core::EscapaHtml;
using qv::core::TClasseBase;

namespace {

// Each company text is escaped here, so the mail body can join it into HTML as it stands; without
// a connection object it is empty.
std::string Empresa(const char* campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? EscapaHtml(dao->CampoEmpresa(campo)) : std::string();
}

// The maker's name, linked to its site when the installation names one.
std::string Fabricante() {
  const std::string site = API::LeArquivoConfiguracao("Fabricante", "Site");
  // The site goes into a quoted attribute, so it is escaped; without one the name is plain text.
  return site.empty() ? std::string("Mervo") : "<a href=\"" + EscapaHtml(site) + "\" style=\"color:#ffffff;\">Mervo</a>";
}

}  // namespace

// Builds the mail as a list of HTML lines: a fixed head, the caller's lines and a footer with the
// company's data. The first of `linhas` becomes the large heading and the rest the detail block.
// They go in as they are, since they carry tags of their own, so the caller must escape the values
// inside them.
std::vector<std::string> TBoletoUtil::MontaCorpoEmail(const std::vector<std::string>& linhas) {
  // Two nested tables, the content cell and the text block are still open at the end of this list
  // and are closed by the footer list below, so a tag added to one needs its match in the other.
  std::vector<std::string> l = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">",
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:v=\"urn:schemas-microsoft-com:vml\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\">",
      "<head>",
      "<!--[if gte mso 9]><xml><o:OfficeDocumentSettings><o:AllowPNG/><o:PixelsPerInch>96</o:PixelsPerInch>"
      "</o:OfficeDocumentSettings></xml><![endif]-->",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">",
      "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">",
      "<meta name=\"format-detection\" content=\"date=no\">",
      "<meta name=\"format-detection\" content=\"telephone=no\">",
      "<title>Single Column</title>",
      "<style type=\"text/css\">",
      "body { margin: 0; padding: 0; -ms-text-size-adjust: 100%; -webkit-text-size-adjust: 100%; }",
      "table { border-spacing: 0; } table td { border-collapse: collapse; }",
      ".ExternalClass { width: 100%; } .ExternalClass, .ExternalClass p, .ExternalClass span, .ExternalClass font, "
      ".ExternalClass td, .ExternalClass div { line-height: 100%; }",
      ".ReadMsgBody { width: 100%; background-color: #ebebeb; }",
      "table { mso-table-lspace: 0pt; mso-table-rspace: 0pt; } img { -ms-interpolation-mode: bicubic; }",
      ".yshortcuts a { border-bottom: none !important; }",
      "@media screen and (max-width: 599px) { .force-row, .container { width: 100% !important; max-width: 100% !important; } }",
      "@media screen and (max-width: 400px) { .container-padding { padding-left: 12px !important; padding-right: 12px !important; } }",
      ".ios-footer a { color: #aaaaaa !important; text-decoration: underline; }",
      "a[x-apple-data-detectors] { color: inherit !important; text-decoration: none !important; font-size: inherit "
      "!important; font-family: inherit !important; font-weight: inherit !important; line-height: inherit !important; }",
      "</style>",
      "</head>",
      "<body style=\"margin:0; padding:0;\" bgcolor=\"#2C7873\" leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" "
      "marginheight=\"0\">",
      "<table border=\"0\" width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">",
      "<tr><td align=\"center\" valign=\"top\" bgcolor=\"#FFFFFF\" style=\"background-color: #FFFFFF;\">",
      "<table border=\"0\" width=\"600\" cellpadding=\"0\" cellspacing=\"0\" class=\"container\" "
      "style=\"width:600px;max-width:600px\">",
      "<tr><td class=\"container-padding header\" align=\"left\" style=\"font-family:Helvetica, Arial, sans-serif;"
      "font-size:24px;font-weight:bold;padding-bottom:12px;color:#FF5729;padding-left:24px;padding-right:24px\">",
      "<br>" + (linhas.empty() ? std::string() : linhas.front()) + "<br><br>",
      "</td></tr>",
      "<tr><td class=\"container-padding content\" align=\"left\" style=\"padding-left:24px;padding-right:24px;"
      "padding-top:12px;padding-bottom:12px;background-color:#2C7873;border-radius:8px\">",
      "<br>",
      "<div class=\"title\" style=\"font-family:Helvetica, Arial, sans-serif;font-size:18px;font-weight:600;"
      "color:#ffffff\">" + Empresa("FANTASIA") + "</div>",
      "<div class=\"body-text\" style=\"font-family:Helvetica, Arial, sans-serif;font-size:14px;line-height:20px;"
      "text-align:left;color:#ebebeb\">",
      "<p>Este é um serviço oferecido pela " + Fabricante() +
          " para disponibilizar os boletos emitidos por seus clientes. Abaixo as informações sobre boletos emitidos: </p>"};
  std::string detalhe;
  // With a greeting, A and B, the block is A, a break, then B; a greeting alone leaves it empty.
  for (std::size_t i = 1; i < linhas.size(); ++i) detalhe += (i > 1 ? "<br>" : "") + linhas[i];
  l.push_back(detalhe);
  const std::string ano = std::to_string(qv::data::Date::Hoje().Ano());
  // The loop takes each line by copy because the list's elements are const; the copy is then moved
  // into the result. Plain texts are wrapped in std::string so that the whole list has one type.
  for (std::string linha :
       {std::string("</div>"), std::string("</td></tr>"),
        std::string("<tr><td class=\"container-padding footer-text\" align=\"left\" style=\"font-family:Helvetica, "
                    "Arial, sans-serif;font-size:12px;line-height:16px;color:#2C7873;padding-left:24px;"
                    "padding-right:24px\">"),
        std::string("<br>"), std::string("**A Cópia do(s) Boleto(s) está anexada ao email em formato de arquivo PDF **"),
        std::string("<br><br>"), "<strong>" + Empresa("RAZAO") + " " + Empresa("CNPJ") + ".</strong><br>",
        "<span class=\"ios-footer\">" + Empresa("ENDERECO") + " " + Empresa("NUMERO") + ", " + Empresa("BAIRRO") +
            ".<br>",
        Empresa("CIDADE") + ", " + Empresa("UF") + " - Tel.: " + Empresa("TELEFONE") + "<br>",
        "</span>Email: " + Empresa("EMAIL") + "<br>", std::string("<br>"),
        Fabricante() + " - " + std::string(qv::core::textos::kProduto) + " " + ano + "<br>",
        std::string("</td></tr>"), std::string("</table>"), std::string("</td></tr>"), std::string("</table>"),
        std::string("</body>"), std::string("</html>")})
    l.push_back(std::move(linha));
  return l;
}

// Groups the slips by client before sending. The engine's bank and beneficiary and the printout
// must be set up before, since only the titles are filled here. The caller's list is left
// reordered.
void TBoletoUtil::EnviaEmail(qv::core::TListaObjetos& pListaBoleto) {
  auto& mail = e_->mail;
  qv::core::TContaEmail conta;
  // Checked before a title is filled or a mail goes out, so a missing account stops the whole
  // operation, not half of it.
  if (!qv::core::ContaEmailEmpresa(conta) || conta.smtp.host.empty())
    API::raiseException("Atenção", "A conta de email da empresa não está configurada.");
  mail.Servidor = conta.smtp;
  mail.From = conta.remetente;
  if (auto* dao = qv::core::TDAOConexao::Instancia()) mail.FromName = dao->CampoEmpresa("RAZAO");
  e_->motor.SetMAIL(&mail);
  OrdenaListaPorCnpj(pListaBoleto);
  std::vector<std::int64_t> clientes;
  for (const auto& b : pListaBoleto) {
    const auto c = Int(b->GetCampo("CODCLIENTE"));
    // Clients keep the order of their first slip: codes 7, 3, 7 give 7 and 3, and so one pass
    // each.
    if (std::find(clientes.begin(), clientes.end(), c) == clientes.end()) clientes.push_back(c);
  }
  auto& fc = e_->impressao;
  std::vector<std::pair<std::string, std::string>> usados;
  for (const auto cliente : clientes) {
    // Without this the slips of the client before, also of one skipped for lack of an address,
    // would go into this client's PDF.
    e_->motor.ListadeBoletos().clear();
    std::vector<std::string> linhas;
    const TClasseBase* ultimo = nullptr;
    for (const auto& b : pListaBoleto) {
      // The whole list is read for each client, because it is sorted by document and not by client
      // code, so a client's slips need not be neighbours.
      if (Int(b->GetCampo("CODCLIENTE")) != cliente) continue;
      PreencheTituloBoleto(*b);
      linhas.push_back("Número: " + EscapaHtml(b->GetCampo("NOSSONUMERO").AsString()) + "<br>");
      linhas.push_back("Data de Vencimento: <b>" + Dia(b->GetCampo("VENCIMENTO")).ToString() + "</b><br>");
      linhas.push_back("Valor: <b>R$ " + Valor(b->GetCampo("VALORDOCUMENTO")).Formata(2) + "</b><br><br>");
      ultimo = b.get();
    }
    // `ultimo` is set by now, as each code came from a slip of this list. Address, greeting and
    // file name are those of the client's last slip in sorted order, the latest due when all share
    // a document.
    const std::string para(qv::text::Apara(ultimo->GetCampo("EMAILENVIO").AsString()));
    if (para.empty()) continue;
    // Goes in at the front because MontaCorpoEmail makes the first line the heading.
    linhas.insert(linhas.begin(), "Olá, " + EscapaHtml(ultimo->GetCampo("CLIENTENOME").AsString()));
    // `usados` lives across the clients, so two payers with the same name but different documents
    // get separate files in TMP.
    const std::string nome = NomeArquivoPagador(ultimo->GetCampo("NOMESACADO").AsString(),
                                                ultimo->GetCampo("CNPJCPF").AsString(), usados);
    fc.SetNomeArquivo((qv::os::InstallRoot::Boleto() / "TMP" / (nome + ".PDF")).string());
    const auto corpo = MontaCorpoEmail(linhas);
    // The subject is plain text, so the name is not escaped as it is in the body.
    e_->motor.EnviarEmail(para, "2ª via de Boleto para " + ultimo->GetCampo("NOMESACADO").AsString(), &corpo, true);
  }
  e_->motor.ListadeBoletos().clear();
}

}  // namespace qv::finance::boletos
