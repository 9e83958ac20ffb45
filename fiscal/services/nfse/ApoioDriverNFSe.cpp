/*
 * Gives the drivers their access to company and person data, dialogs and e-mail. The readers turn
 * absent values into empty text, zero or a null pointer, so callers test values rather than catch
 * errors. For an e-mail, DestinoEmail finds the address to propose, PedeEmail lets the user change
 * it, and EnviaEmailNota builds the message, sends it and reports the outcome. The one state kept
 * between calls is the replaceable reason prompt, which Motivo consults before falling back to the
 * form.
 */
#include "fiscal/services/nfse/ApoioDriverNFSe.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/Form_MotivoNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "platform/text/Inteiro.h"

#include <cstdlib>

namespace qv::servicos::apoio {

using qv::core::API;
using qv::data::Variant;

// With no connection instance the field reads as empty, which CodigoMunicipioEmpresa then turns
// into 0.
std::string CampoEmpresa(std::string_view campo) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? dao->CampoEmpresa(campo) : std::string();
}

int CodigoMunicipioEmpresa() {
  // The mask goes before the parse, so punctuation in the stored code does not spoil it. The range
  // test runs before the narrowing to int: 3550308 passes, while an empty, zero, negative or
  // eight-digit code yields 0, which CriaDriverNFSe hands to MotorDoMunicipio like any other code.
  const auto codigo = qv::data::ParseInteiro(API::RemoveMascara(CampoEmpresa("CODMUNICIPIO")));
  return codigo && *codigo > 0 && *codigo <= 9999999 ? qv::text::Estreito<int>(*codigo, "CODMUNICIPIO") : 0;
}

void Informa(const std::string& texto) {
  qv::ui::service().message(qv::ui::MessageKind::Information, QString::fromStdString(texto));
}
void Erro(const std::string& texto) {
  qv::ui::service().message(qv::ui::MessageKind::Error, QString::fromStdString(texto));
}

std::string RetornoNota(const std::string& arquivo, const std::string& numero, const std::string& codigo) {
  std::vector<std::string> l = {" Retorno:"};
  // Only the file line is optional; number and verification code keep their lines even when blank.
  if (!arquivo.empty()) l.push_back("Nome XML: " + arquivo);
  l.push_back("Nota Número: " + numero);
  l.push_back("Código de Verificação: " + codigo);
  return qv::nfe::driver::Linhas(l);
}

std::string Txt(const qv::core::TClasseBase& o, const char* campo) { return o.GetCampo(campo).AsString(); }
// A missing or non-numeric value reads as 0, so a caller cannot tell it from a stored zero. Int
// behaves the same.
double Num(const qv::core::TClasseBase& o, const char* campo) { return o.GetCampo(campo).TryDouble().value_or(0); }
std::int64_t Int(const qv::core::TClasseBase& o, const char* campo) {
  return o.GetCampo(campo).TryInt64().value_or(0);
}

qv::data::Currency Din(double v) { return qv::data::Currency::FromDouble(v); }

// 0 stands for "no date"; otherwise the result is the date's serial number.
double DataDe(const Variant& v) { return v.IsEmptyOrNull() ? 0 : static_cast<double>(v.AsDate().Serial()); }

std::unique_ptr<qv::core::TClasseBase> Le(const char* classe, const char* campo, std::int64_t valor) {
  auto o = std::make_unique<qv::core::TClasseBase>(classe);
  // The filter has to be set before Read, which takes no key here. The caller owns the record, or
  // gets null when Read finds none.
  o->SetFiltro(campo, qv::core::tcIgual, Variant(valor), {}, true);
  if (!o->Read()) return nullptr;
  return o;
}

// A person typed "F" without a TPessoaFisica row gives a blank document; the company table is not
// tried. Any other type, or a person not found, goes to TPessoaJuridica, the one branch that fills
// the registrations.
DocumentoPessoa Documento(std::int64_t pessoa) {
  DocumentoPessoa d;
  auto p = Le("TPessoa", "CODIGO", pessoa);
  if (p && Txt(*p, "TIPOPESSOA") == "F") {
    if (auto pf = Le("TPessoaFisica", "CODPESSOA", pessoa)) d.cpfCnpj = API::RemoveMascara(Txt(*pf, "CPF"));
  } else if (auto pj = Le("TPessoaJuridica", "CODPESSOA", pessoa)) {
    d.cpfCnpj = API::RemoveMascara(Txt(*pj, "CNPJ"));
    d.inscricaoEstadual = Txt(*pj, "INSCRICAOESTADUAL");
    d.inscricaoMunicipal = Txt(*pj, "INSCRICAOMUNICIPAL");
  }
  return d;
}

bool Substituta(const TNFSe& r) { return Int(r, "TIPONFSE") == 1; }

// Changes the record in memory only; saving it is left to the caller.
void RegistraLoteEmProcessamento(TNFSe& r, int lote, const std::string& protocolo) {
  r.SetCampo("LOTE", Variant(std::int64_t{lote}));
  r.SetCampo("PROTOCOLO", Variant(protocolo));
  r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeEnviada}));
}

namespace {
PedeMotivo& Gancho() {
  // A function-local static exists from its first use, so SetPedeMotivo works however early it is
  // called.
  static PedeMotivo f;
  return f;
}
}  // namespace

// Passing an empty f brings the form back.
void SetPedeMotivo(PedeMotivo f) { Gancho() = std::move(f); }
std::optional<std::pair<int, std::string>> Motivo() { return Gancho() ? Gancho()() : PedeMotivoNFSe(); }

std::optional<std::string> PedeEmail(const std::string& proposto) {
  QString destino = QString::fromStdString(proposto);
  auto& ui = qv::ui::service();
  ui.closeWait();
  // nullopt means the user cancelled; a confirmed blank answer comes back as an empty string
  // instead.
  if (!ui.input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return std::nullopt;
  std::string endereco(qv::text::Apara(destino.toStdString()));
  // A line break inside an address could end its mail header and begin another.
  if (endereco.find_first_of("\r\n") != std::string::npos)
    throw qv::core::AppError("Email de destino inválido: o endereço não pode ter quebra de linha.");
  return endereco;
}

std::optional<std::string> DestinoEmail(const TNFSe& r) {
  std::string proposto;
  // Without a customer key, or when the person is not found, the user is still asked, starting
  // from a blank address.
  if (const auto tomador = Int(r, "CODTOMADOR"); tomador > 0)
    if (auto p = Le("TPessoa", "CODIGO", tomador)) proposto = Txt(*p, "EMAIL");
  return PedeEmail(proposto);
}

std::vector<std::string> MensagemEmail(const std::string& numero, const std::string& emissao) {
  return MensagemEmail({{numero, emissao}}, true);
}

std::vector<std::string> MensagemEmail(const std::vector<std::pair<std::string, std::string>>& notas, bool comPDF) {
  const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
  const std::string fabricante = ini.ReadString("Mervo", "Nome", "Mervo");
  const std::string site = ini.ReadString("Mervo", "Site", "https://www.mervo.com.br");
  using qv::core::EscapaHtml;
  std::vector<std::string> detalhes = {
      "<p align=\"justify\">Este é um serviço oferecido pela ",
      "<a href=\"" + EscapaHtml(site) + "\" style=\"color:#FF5729\">" + EscapaHtml(fabricante) + "</a>",
      " para disponibilizar as notas fiscais de serviço emitidas por seus clientes. Abaixo as informações sobre "
      "a(s) NFS-e(s) emitida(s): </p>"};
  for (const auto& [numero, emissao] : notas) {
    detalhes.push_back("Número da NFSe: <b>" + EscapaHtml(numero) + "</b><br>");
    detalhes.push_back("Data de Emissão: <b>" + emissao + "</b><br>");
  }
  std::vector<std::string> rodape = {
      "<p align=\"justify\">** O XML da Nota Fiscal de Serviço Eletronica encontra-se anexada ao EMAIL **</p>"};
  // comPDF affects the wording alone; attaching the PDF is up to whoever sends the message.
  if (comPDF)
    rodape.push_back("<p align=\"justify\">** A Cópia da Nota Fiscal de Serviço Eletronica está anexada ao email em "
                     "formato de arquivo PDF **</p>");
  return qv::core::LayoutPadraoEmail("Prezado(a) Cliente:", detalhes, rodape);
}

std::string EmissaoEmail(const TNFSe& r) {
  const auto emissao = r.GetCampo("DATAEMISSAO");
  // Gives text such as 31/01/2024, or nothing when the note has no date.
  return emissao.IsEmptyOrNull() ? std::string() : emissao.AsDate().ToString();
}

void EnviaEmailNota(const TNFSe& r, const std::string& endereco, const std::vector<std::string>& arquivos) {
  qv::core::TEmailDocumentos mail;
  mail.email = endereco;
  mail.Subject = "NFSe-" + Txt(r, "NUMERONFSE");
  // This overload's text announces both XML and PDF whatever arquivos holds, so the list should
  // carry both.
  mail.msg = MensagemEmail(Txt(r, "NUMERONFSE"), EmissaoEmail(r));
  mail.arquivos = arquivos;
  const bool enviado = mail.EnviaEmail();
  qv::ui::service().closeWait();
  Informa(enviado ? "Email enviado com sucesso!" : "Não foi possível enviar o email para " + endereco + ".");
}

}  // namespace qv::servicos::apoio
