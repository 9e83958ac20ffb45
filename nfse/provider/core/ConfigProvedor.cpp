/*
 * Turns a municipality's registry section into the provider's settings, with the provider's own
 * section as fallback. LerDoRegistro drives it: a first pass loads addresses, link templates,
 * namespaces, SOAP actions and Params from the municipality, and a second reloads from the
 * provider's section what the first left empty. That order matters, because the second pass
 * decides by looking at the fields the first has just written. Params text is split once, when it
 * is set, and later queries search the resulting pairs.
 */
#include "nfse/provider/core/ConfigProvedor.h"

#include "platform/os/IniFile.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

void TNFSeXConfigParams::SetAsString(std::string_view AValue) {
  // FAsString holds the trimmed text its pairs were built from, so an equal input has nothing to
  // rebuild.
  if (AValue == FAsString) return;
  const std::string_view texto = qv::text::Apara(AValue);
  FAsString = std::string(texto);
  fSL.clear();
  std::size_t inicio = 0;
  // For "A:1||B" inicio takes the values 0, 4 and 5, giving "A:1", an empty piece that is skipped,
  // and "B"; the last piece sets fim to the size, 6, so inicio becomes 7 and the loop ends.
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find('|', inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    const std::string_view par = texto.substr(inicio, fim - inicio);
    if (!par.empty()) {
      // "Key" and "Key:" both store an empty value. Spaces inside a piece are kept here, in the
      // name as well as in the value.
      const std::size_t dois = par.find(':');
      if (dois == std::string_view::npos)
        fSL.emplace_back(std::string(par), std::string());
      else
        fSL.emplace_back(std::string(par.substr(0, dois)), std::string(par.substr(dois + 1)));
    }
    inicio = fim + 1;
  }
}

const std::pair<std::string, std::string>* TNFSeXConfigParams::Achar(std::string_view AParam) const {
  const std::string_view nome = qv::text::Apara(AParam);
  // Stored names are trimmed only now, so in "A:1 | B:2" the name " B" still answers to "B". With
  // duplicate names the first pair wins. The returned pointer refers into fSL and does not outlive
  // the next rebuild of the pairs.
  for (const auto& par : fSL)
    if (qv::text::IguaisSemCaixa(qv::text::Apara(par.first), nome)) return &par;
  return nullptr;
}

bool TNFSeXConfigParams::TemParametro(std::string_view AParam) const { return Achar(AParam) != nullptr; }

// An absent parameter and one with an empty value both give an empty text; TemParametro tells them
// apart.
std::string TNFSeXConfigParams::ValorParametro(std::string_view AParam) const {
  const auto* par = Achar(AParam);
  return par ? par->second : std::string();
}

bool TNFSeXConfigParams::ParamTemValor(std::string_view AParam, std::string_view AValor) const {
  // Searching for an empty text succeeds at position 0, so without this test even an absent
  // parameter would match.
  if (AValor.empty()) return false;
  // This is a substring test, not a comparison of list items: "B" is found in "a,b", and "1" is
  // also found in "10".
  return qv::text::Minusculas(ValorParametro(AParam)).find(qv::text::Minusculas(AValor)) != std::string::npos;
}

void TConfigGeral::LoadParams(const qv::os::IniFile& aini, std::string_view ASession) {
  FParams.SetAsString(aini.ReadString(ASession, "Params"));
}

void TConfigWebServices::LoadUrl(TWebserviceInfo& info, const qv::os::IniFile& aini, std::string_view ASession,
                                 std::string_view prefixo) {
  const std::string p(prefixo);
  auto& e = info.FEnderecos;
  // Must be read before the lines below, which pass it as their default.
  e.Recepcionar = aini.ReadString(ASession, p + "Recepcionar");
// The field name doubles as the key: with prefix "Pro", CancelarNFSe is read from
// "ProCancelarNFSe". Renaming an entry in the list therefore also changes the registry key it
// reads.
#define QV_NFSE_CARREGAR(Nome) e.Nome = aini.ReadString(ASession, p + #Nome, e.Recepcionar);
  QV_NFSE_ENDERECOS_SERVICO(QV_NFSE_CARREGAR)
#undef QV_NFSE_CARREGAR
}

void TConfigWebServices::LoadUrlProducao(const qv::os::IniFile& aini, std::string_view ASession) {
  LoadUrl(FProducao, aini, ASession, "Pro");
}
void TConfigWebServices::LoadUrlHomologacao(const qv::os::IniFile& aini, std::string_view ASession) {
  LoadUrl(FHomologacao, aini, ASession, "Hom");
}
void TConfigWebServices::LoadLinkUrlProducao(const qv::os::IniFile& aini, std::string_view ASession) {
  FProducao.FLinkURL = aini.ReadString(ASession, "ProLinkURL");
}
void TConfigWebServices::LoadLinkUrlHomologacao(const qv::os::IniFile& aini, std::string_view ASession) {
  FHomologacao.FLinkURL = aini.ReadString(ASession, "HomLinkURL");
}
void TConfigWebServices::LoadNameSpaceProducao(const qv::os::IniFile& aini, std::string_view ASession) {
  FProducao.FNameSpace = aini.ReadString(ASession, "ProNameSpace");
}
void TConfigWebServices::LoadNameSpaceHomologacao(const qv::os::IniFile& aini, std::string_view ASession) {
  FHomologacao.FNameSpace = aini.ReadString(ASession, "HomNameSpace");
}
void TConfigWebServices::LoadXMLNameSpaceProducao(const qv::os::IniFile& aini, std::string_view ASession) {
  FProducao.FXMLNameSpace = aini.ReadString(ASession, "ProXMLNameSpace");
}
void TConfigWebServices::LoadXMLNameSpaceHomologacao(const qv::os::IniFile& aini, std::string_view ASession) {
  FHomologacao.FXMLNameSpace = aini.ReadString(ASession, "HomXMLNameSpace");
}
void TConfigWebServices::LoadSoapActionProducao(const qv::os::IniFile& aini, std::string_view ASession) {
  FProducao.FSoapAction = aini.ReadString(ASession, "ProSoapAction");
}
void TConfigWebServices::LoadSoapActionHomologacao(const qv::os::IniFile& aini, std::string_view ASession) {
  FHomologacao.FSoapAction = aini.ReadString(ASession, "HomSoapAction");
}

void LerDoRegistro(const qv::os::IniFile& aini, std::string_view M, std::string_view P, TnfseProvedor Provedor,
                   TConfigGeral& Geral, TConfigWebServices& ws) {
  const bool nacional = Provedor == proPadraoNacional;
  ws.LoadUrlProducao(aini, M);
  ws.LoadUrlHomologacao(aini, M);
  ws.LoadLinkUrlProducao(aini, M);
  ws.LoadLinkUrlHomologacao(aini, M);
  ws.LoadXMLNameSpaceProducao(aini, M);
  ws.LoadXMLNameSpaceHomologacao(aini, M);
  ws.LoadNameSpaceProducao(aini, M);
  ws.LoadNameSpaceHomologacao(aini, M);
  ws.LoadSoapActionProducao(aini, M);
  ws.LoadSoapActionHomologacao(aini, M);
  Geral.LoadParams(aini, M);

  // Recepcionar alone decides for the whole set: a municipality that gives only ProCancelarNFSe
  // has that address overwritten too.
  if (ws.Producao().Recepcionar().empty() || nacional) ws.LoadUrlProducao(aini, P);
  if (ws.Homologacao().Recepcionar().empty() || nacional) ws.LoadUrlHomologacao(aini, P);
  if (ws.Producao().LinkURL().empty() || nacional) ws.LoadLinkUrlProducao(aini, P);
  if (ws.Homologacao().LinkURL().empty() || nacional) ws.LoadLinkUrlHomologacao(aini, P);
  // From here on each field is tested by itself and the national standard gets no special
  // treatment, so a municipality's own value stays.
  if (ws.Producao().XMLNameSpace().empty()) ws.LoadXMLNameSpaceProducao(aini, P);
  if (ws.Homologacao().XMLNameSpace().empty()) ws.LoadXMLNameSpaceHomologacao(aini, P);
  if (ws.Producao().NameSpace().empty()) ws.LoadNameSpaceProducao(aini, P);
  if (ws.Homologacao().NameSpace().empty()) ws.LoadNameSpaceHomologacao(aini, P);
  if (ws.Producao().SoapAction().empty()) ws.LoadSoapActionProducao(aini, P);
  if (ws.Homologacao().SoapAction().empty()) ws.LoadSoapActionHomologacao(aini, P);
  // Params are taken whole, never merged: one pair in the municipality's section hides all of the
  // provider's. A text of blanks alone counts as empty, since AsString is already trimmed.
  if (Geral.Params().AsString().empty()) Geral.LoadParams(aini, P);
}

}  // namespace nfse::provider
