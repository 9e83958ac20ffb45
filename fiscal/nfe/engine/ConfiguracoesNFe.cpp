/*
 * Keeps the NF-e settings in memory, copies them between objects and moves them to and from an INI
 * section. TConfiguracoesNFe hands the work to its general and file parts, which share one
 * section. Reading passes the current value as the default, so a missing key leaves a setting as
 * it was. Model, version and CSC data go through their setters, which keep the derived and
 * normalised forms in step.
 */
#include "fiscal/nfe/engine/ConfiguracoesNFe.h"

#include "fiscal/engine/DFeAuxiliar.h"

#include <cstdio>

namespace nfe {

namespace detail_conf {

// LerIni tells a protected CSC from a plain one by this prefix alone. With a different prefix,
// values already stored would be read as plain text.
constexpr const char* kPrefixoProtegido = "PROT:";

// Gives 0 for anything but one to nine digits after trimming: " 55 " gives 55, "12a" and "-5" give
// 0. The length limit keeps std::stoi within int, so it cannot throw.
int NumeroDoTexto(const std::string& texto) {
  const std::string digitos = dfeAuxiliar::Trim(texto);
  if (digitos.empty() || digitos.size() > 9) return 0;
  for (char c : digitos)
    if (c < '0' || c > '9') return 0;
  return std::stoi(digitos);
}

}  // namespace detail_conf

// Changing modeloDF_ without this setter would leave ModeloDFCodigo() on the previous model.
void TGeralConfNFe::SetModeloDF(TpcnModeloDF valor) {
  modeloDF_ = valor;
  modeloDFCodigo_ = detail_conf::NumeroDoTexto(ModeloDFToStr(valor));
}

void TGeralConfNFe::SetIdCSC(const std::string& valor) {
  // Also keeps an unset id empty: setting "" on an empty id returns here instead of storing
  // 000000.
  if (valor == idCSC_) return;
  char texto[16];
  // Six is a minimum width: "1" becomes 000001, while 1234567 keeps its seven digits.
  std::snprintf(texto, sizeof texto, "%06d", detail_conf::NumeroDoTexto(valor));
  idCSC_ = texto;
}

void TGeralConfNFe::SetCSC(const std::string& valor) {
  if (valor == csc_) return;
  csc_ = dfeAuxiliar::Trim(valor);
}

// Fields are copied one by one, so a new setting must be added here as well as in GravarIni and
// LerIni.
void TGeralConfNFe::Assign(const TGeralConfNFe& origem) {
  SetModeloDF(origem.modeloDF_);
  SetVersaoDF(origem.versaoDF_);
  AtualizarXMLCancelado = origem.AtualizarXMLCancelado;
  SetIdCSC(origem.idCSC_);
  SetCSC(origem.csc_);
  VersaoQrCode = origem.VersaoQrCode;
  CamposFatObrigatorios = origem.CamposFatObrigatorios;
  ForcarGerarTagRejeicao938 = origem.ForcarGerarTagRejeicao938;
  ForcarGerarTagRejeicao906 = origem.ForcarGerarTagRejeicao906;
}

void TGeralConfNFe::GravarIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao) const {
  ini.WriteString(secao, "IdCSC", idCSC_);
  if (protecao != nullptr)
    ini.WriteString(secao, "CSC", detail_conf::kPrefixoProtegido + protecao->Proteger(csc_));
  // Enumerations are stored as their numbers, so reordering their values would change the meaning
  // of existing files.
  ini.WriteInteger(secao, "ModeloDF", modeloDF_);
  ini.WriteInteger(secao, "VersaoDF", versaoDF_);
  ini.WriteBool(secao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  ini.WriteInteger(secao, "VersaoQRCode", VersaoQrCode);
  ini.WriteBool(secao, "CamposFatObrigatorios", CamposFatObrigatorios);
  // The key differs from the field's name; LerIni must use the same one.
  ini.WriteInteger(secao, "TagNT2018005", ForcarGerarTagRejeicao938);
  ini.WriteInteger(secao, "ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906);
}

void TGeralConfNFe::LerIni(IIniConfiguracao& ini, const std::string& secao, IProtecaoSegredo* protecao) {
  SetIdCSC(ini.ReadString(secao, "IdCSC", idCSC_));
  const std::string csc = ini.ReadString(secao, "CSC", "");
  const std::string prefixo = detail_conf::kPrefixoProtegido;
  if (csc.rfind(prefixo, 0) == 0) {
    // A protected CSC without a protector is skipped, so the protected text never ends up as the
    // CSC itself.
    if (protecao != nullptr) SetCSC(protecao->Desproteger(csc.substr(prefixo.size())));
  } else if (!csc.empty()) {
    SetCSC(csc);
  }
  // Keeps the current value when the stored number is outside 0 to maximo, so no cast below yields
  // an unknown enumerator: with maximo 1, a stored 7 is ignored. A value added after the last one
  // named in a call needs that limit raised.
  const auto ordinal = [&ini, &secao](const char* chave, int atual, int maximo) {
    const int v = ini.ReadInteger(secao, chave, atual);
    return v >= 0 && v <= maximo ? v : atual;
  };
  SetModeloDF(static_cast<TpcnModeloDF>(ordinal("ModeloDF", modeloDF_, TpcnModeloDF::moNFCe)));
  SetVersaoDF(static_cast<TpcnVersaoDF>(ordinal("VersaoDF", versaoDF_, TpcnVersaoDF::ve400)));
  AtualizarXMLCancelado = ini.ReadBool(secao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
  VersaoQrCode = static_cast<TpcnVersaoQrCode>(ordinal("VersaoQRCode", VersaoQrCode, TpcnVersaoQrCode::veqr200));
  CamposFatObrigatorios = ini.ReadBool(secao, "CamposFatObrigatorios", CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      static_cast<TForcarGeracaoTag>(ordinal("TagNT2018005", ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSempre));
  ForcarGerarTagRejeicao906 = static_cast<TForcarGeracaoTag>(
      ordinal("ForcarGerarTagRejeicao906", ForcarGerarTagRejeicao906, TForcarGeracaoTag::fgtSempre));
}

void TArquivosConfNFe::GravarIni(IIniConfiguracao& ini, const std::string& secao) const {
  ini.WriteBool(secao, "SalvarEvento", SalvarEvento);
  ini.WriteBool(secao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  ini.WriteBool(secao, "EmissaoPathNFe", EmissaoPathNFe);
  ini.WriteBool(secao, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(secao, "PathNFe", PathNFe);
  ini.WriteString(secao, "PathInu", PathInu);
  ini.WriteString(secao, "PathEvento", PathEvento);
  ini.WriteString(secao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

// Paths are taken as read, without trimming or a check that they exist.
void TArquivosConfNFe::LerIni(IIniConfiguracao& ini, const std::string& secao) {
  SalvarEvento = ini.ReadBool(secao, "SalvarEvento", SalvarEvento);
  SalvarApenasNFeProcessadas = ini.ReadBool(secao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
  EmissaoPathNFe = ini.ReadBool(secao, "EmissaoPathNFe", EmissaoPathNFe);
  NormatizarMunicipios = ini.ReadBool(secao, "NormatizarMunicipios", NormatizarMunicipios);
  PathNFe = ini.ReadString(secao, "PathNFe", PathNFe);
  PathInu = ini.ReadString(secao, "PathInu", PathInu);
  PathEvento = ini.ReadString(secao, "PathEvento", PathEvento);
  PathArquivoMunicipios = ini.ReadString(secao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

// SessaoIni and ResourceName are not copied; the target keeps reading and writing its own section.
void TConfiguracoesNFe::Assign(const TConfiguracoesNFe& origem) {
  geral_.Assign(origem.geral_);
  arquivos_.Assign(origem.arquivos_);
}

// Both parts write to the same section, so a key name may be used by only one of them.
void TConfiguracoesNFe::GravarIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) const {
  geral_.GravarIni(ini, SessaoIni, protecao);
  arquivos_.GravarIni(ini, SessaoIni);
}

// SessaoIni must be set before this call, and the protector must be able to undo what the one
// given to GravarIni did.
void TConfiguracoesNFe::LerIni(IIniConfiguracao& ini, IProtecaoSegredo* protecao) {
  geral_.LerIni(ini, SessaoIni, protecao);
  arquivos_.LerIni(ini, SessaoIni);
}

}  // namespace nfe
