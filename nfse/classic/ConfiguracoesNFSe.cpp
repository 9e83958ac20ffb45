/*
 * Loads the classic engine's configuration for one municipality and copies or derives the settings
 * around it. Setting a municipality code drives the load: the code selects a section of
 * Cidades.ini, which names the provider, and the provider's own file then fills the namespaces,
 * signing flags, schemas, actions, addresses and envelopes. The city step must come first, because
 * the provider step uses its provider name, its URL names and its data versions. Member-pointer
 * tables pair file keys with configuration fields, so short loops do most of the reading. The rest
 * copies sections between configurations and works out the folders for receipts, notes and
 * cancellations.
 */
#include "nfse/classic/ConfiguracoesNFSe.h"

#include <filesystem>
#include <string_view>

#include "engines/core/DFeException.h"
#include "nfse/common/Inteiro.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

// An empty folder stays empty, so joining a file name to it gives a relative path and not one at
// the root. "/dados" becomes "/dados/", and "/dados/" is left alone.
std::string ComBarra(std::string pasta) {
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta;
}

// The installation keeps the parameter files under "DFe/NFSe/ArqINI".
std::string PastaPadrao() { return ComBarra((qv::os::InstallRoot::DFe() / "NFSe" / "ArqINI").string()); }

// The parameter files are Windows-1252 text unless they open with a byte-order mark.
qv::os::IniFile AbrirParametros(const std::string& arquivo) {
  // Both a path that is not a regular file and a file that cannot be read end in the same
  // exception, so callers never go on with an empty set of parameters.
  if (!std::filesystem::is_regular_file(arquivo))
    throw dfe::EDFeException("Arquivo de Parâmetro não encontrado: " + arquivo);
  const auto bytes = qv::text::LeArquivo(arquivo);
  if (!bytes) throw dfe::EDFeException("Arquivo de Parâmetro não encontrado: " + arquivo);
  // This is a view into the bytes just read, so those must stay alive until the parameters are
  // loaded. A size difference is the sign that a mark was removed: such a file is taken as UTF-8
  // already, and converting it again would garble its accented letters.
  const std::string_view semBom = qv::text::SemBom(*bytes);
  qv::os::IniFile ini;
  ini.Carregar(semBom.size() != bytes->size() ? std::string(semBom) : qv::text::Windows1252ParaUtf8(*bytes));
  return ini;
}

// What the parameter files are read with: a missing key gives its default, a present empty one "".
class Leitor {
 public:
  // The suffix is the code in decimal after an underscore: with code 1234567, DoMunicipio asks for
  // "NameSpace_1234567" where Texto asks for "NameSpace".
  Leitor(const qv::os::IniFile& ini, int codigo) : ini_(ini), sufixo_("_" + std::to_string(codigo)) {}

  std::string Texto(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const {
    return ini_.ReadString(secao, chave, padrao);
  }
  // The default covers a missing suffixed key and nothing else: the plain key is not tried here.
  // Callers that want that fallback test for an empty result and call Texto themselves.
  std::string DoMunicipio(std::string_view secao, std::string_view chave, std::string_view padrao = {}) const {
    return Texto(secao, std::string(chave) + sufixo_, padrao);
  }
  // Read as a whole number ("0x" for hexadecimal); any number but 0 is true, anything else the default.
  bool Booleano(std::string_view secao, std::string_view chave, bool padrao) const {
    if (!ini_.ValueExists(secao, chave)) return padrao;
    const std::string v = Texto(secao, chave);
    if (v.empty()) return padrao;
    // "2" gives true and "0" gives false, while a word such as "sim" is no number and gives the
    // default, even when that default is true.
    const auto n = nfse::common::LeInteiro32(v);
    return n ? *n != 0 : padrao;
  }
  // "Texto1", "Texto2"... joined, up to the first key that is missing, empty or "FIM".
  std::string ListaDeTexto(std::string_view secao) const {
    std::string r;
    for (int i = 1;; ++i) {
      const std::string v = Texto(secao, "Texto" + std::to_string(i), "FIM");
      if (v.empty() || v == "FIM") return r;
      // The pieces are joined with nothing between them, so any space or line break must be in the
      // values. Texto1 "<a>", Texto2 "<b>" and Texto4 "<c>" give "<a><b>": the gap at Texto3 ends
      // the list before Texto4 is looked at.
      r += v;
    }
  }
  const std::string& Sufixo() const { return sufixo_; }

 private:
  // A reference, not a copy: the parameters must outlive the reader. LerProvedor ensures this by
  // declaring its IniFile before the Leitor.
  const qv::os::IniFile& ini_;
  std::string sufixo_;
};

// Takes the text by value because the replacement is made in place; the caller's string, often a
// configured one, is left as it was.
std::string Trocado(std::string texto, std::string_view de, std::string_view para) {
  qv::text::TrocaTodos(texto, de, para);
  return texto;
}

// One row per service: the file section, the envelope field it fills through a member pointer, and
// the element names used when the section does not give its own.
struct Envelope {
  const char* secao;
  TParamEnvelope TConfigEnvelope::*campo;
  const char* tagGrupo;
  const char* tagElemento;
  const char* docElemento;
  const char* infElemento;
};

// A new service needs its row here to have its envelope read. An empty name means the element has
// no default, so it stays empty unless the section sets it.
constexpr Envelope kEnvelopes[] = {
    {"Recepcionar", &TConfigEnvelope::Recepcionar, "EnviarLoteRpsEnvio", "LoteRps", "", ""},
    {"Teste", &TConfigEnvelope::Teste, "EnviarLoteRpsEnvio", "LoteRps", "", ""},
    {"ConsSit", &TConfigEnvelope::ConsSit, "ConsultarSituacaoLoteRpsEnvio", "", "ConsultarSituacaoLoteRpsEnvio", ""},
    {"ConsLote", &TConfigEnvelope::ConsLote, "ConsultarLoteRpsEnvio", "", "", ""},
    {"ConsNFSeRps", &TConfigEnvelope::ConsNFSeRps, "ConsultarNfseRpsEnvio", "", "", ""},
    {"ConsNFSe", &TConfigEnvelope::ConsNFSe, "ConsultarNfseEnvio", "", "", ""},
    {"Cancelar", &TConfigEnvelope::Cancelar, "CancelarNfseEnvio", "", "Pedido", ""},
    {"Gerar", &TConfigEnvelope::Gerar, "GerarNfseEnvio", "Rps", "", ""},
    {"RecSincrono", &TConfigEnvelope::RecSincrono, "EnviarLoteRpsSincronoEnvio", "LoteRps", "", ""},
    {"Substituir", &TConfigEnvelope::Substituir, "SubstituirNfseEnvio", "", "Pedido", "InfPedidoCancelamento"},
    {"AbrirSessao", &TConfigEnvelope::AbrirSessao, "", "", "", ""},
    {"FecharSessao", &TConfigEnvelope::FecharSessao, "", "", "", ""},
    {"ConsURL", &TConfigEnvelope::ConsURL, "ConsultarUrlVisualizacaoNfseEnvio", "", "ConsultarUrlVisualizacaoNfseEnvio",
     ""},
};

// Pairs a key name with the field of R that receives it, so that one loop can fill a whole
// structure whatever the type of its values.
template <class R, class V>
struct Chave {
  const char* nome;
  V R::*campo;
};

// A key missing from the "Assinar" section turns its flag off, so a document is marked for signing
// only when the provider's file says so.
constexpr Chave<TConfigAssinar, bool> kAssinar[] = {
    {"RPS", &TConfigAssinar::RPS},
    {"Lote", &TConfigAssinar::Lote},
    {"URI", &TConfigAssinar::URI},
    {"ConsSit", &TConfigAssinar::ConsSit},
    {"ConsLote", &TConfigAssinar::ConsLote},
    {"ConsNFSeRps", &TConfigAssinar::ConsNFSeRps},
    {"ConsNFSe", &TConfigAssinar::ConsNFSe},
    {"Cancelar", &TConfigAssinar::Cancelar},
    {"RpsGerar", &TConfigAssinar::RpsGerar},
    {"LoteGerar", &TConfigAssinar::LoteGerar},
    {"SubstituirRps", &TConfigAssinar::SubstituirRps},
    {"Substituir", &TConfigAssinar::Substituir},
    {"AbrirSessao", &TConfigAssinar::AbrirSessao},
    {"FecharSessao", &TConfigAssinar::FecharSessao},
    {"ConsURL", &TConfigAssinar::ConsURL},
};

constexpr Chave<TConfigRemover, bool> kRemover[] = {
    {"QuebradeLinhaRetorno", &TConfigRemover::QuebradeLinhaRetorno},
    {"EComercial", &TConfigRemover::EComercial},
    {"Tabulacao", &TConfigRemover::Tabulacao},
    {"TagQuebradeLinhaUnica", &TConfigRemover::TagQuebradeLinhaUnica},
    {"TagTransform", &TConfigRemover::TagTransform},
};

// The key and the field may differ in spelling: "ServicoConsURL" fills ServicoConURL. The key text
// is what must match the files.
constexpr Chave<TConfigSchemas, std::string> kSchemas[] = {
    {"Cabecalho", &TConfigSchemas::Cabecalho},
    {"ServicoTeste", &TConfigSchemas::ServicoTeste},
    {"ServicoEnviar", &TConfigSchemas::ServicoEnviar},
    {"ServicoConSit", &TConfigSchemas::ServicoConSit},
    {"ServicoConLot", &TConfigSchemas::ServicoConLot},
    {"ServicoConRps", &TConfigSchemas::ServicoConRps},
    {"ServicoConNfse", &TConfigSchemas::ServicoConNfse},
    {"ServicoCancelar", &TConfigSchemas::ServicoCancelar},
    {"ServicoGerar", &TConfigSchemas::ServicoGerar},
    {"ServicoEnviarSincrono", &TConfigSchemas::ServicoEnviarSincrono},
    {"ServicoSubstituir", &TConfigSchemas::ServicoSubstituir},
    {"ServicoAbrirSessao", &TConfigSchemas::ServicoAbrirSessao},
    {"ServicoFecharSessao", &TConfigSchemas::ServicoFecharSessao},
    {"ServicoConsURL", &TConfigSchemas::ServicoConURL},
};

// "Teste" comes first and has no per-municipality key.
constexpr Chave<TConfigSoapAction, std::string> kSoapActions[] = {
    {"Teste", &TConfigSoapAction::Teste},
    {"Recepcionar", &TConfigSoapAction::Recepcionar},
    {"ConsSit", &TConfigSoapAction::ConsSit},
    {"ConsLote", &TConfigSoapAction::ConsLote},
    {"ConsNFSeRps", &TConfigSoapAction::ConsNFSeRps},
    {"ConsNFSe", &TConfigSoapAction::ConsNFSe},
    {"Cancelar", &TConfigSoapAction::Cancelar},
    {"Gerar", &TConfigSoapAction::Gerar},
    {"RecSincrono", &TConfigSoapAction::RecSincrono},
    {"Substituir", &TConfigSoapAction::Substituir},
    {"AbrirSessao", &TConfigSoapAction::AbrirSessao},
    {"FecharSessao", &TConfigSoapAction::FecharSessao},
    {"ConsURL", &TConfigSoapAction::ConsURL},
};

// The addresses after the batch reception, each defaulting to it: homologation and production fields.
struct Endereco {
  const char* chave;
  std::string TConfigURL::*hom;
  std::string TConfigURL::*pro;
};
// Each row holds the key once and both destination fields, since the two environments use the same
// key names in different sections.
constexpr Endereco kEnderecos[] = {
    {"ConsultaSitLoteRPS", &TConfigURL::HomConsultaSitLoteRPS, &TConfigURL::ProConsultaSitLoteRPS},
    {"ConsultaLoteRPS", &TConfigURL::HomConsultaLoteRPS, &TConfigURL::ProConsultaLoteRPS},
    {"ConsultaNFSeRPS", &TConfigURL::HomConsultaNFSeRPS, &TConfigURL::ProConsultaNFSeRPS},
    {"ConsultaNFSe", &TConfigURL::HomConsultaNFSe, &TConfigURL::ProConsultaNFSe},
    {"CancelaNFSe", &TConfigURL::HomCancelaNFSe, &TConfigURL::ProCancelaNFSe},
    {"GerarNFSe", &TConfigURL::HomGerarNFSe, &TConfigURL::ProGerarNFSe},
    {"RecepcaoSincrono", &TConfigURL::HomRecepcaoSincrono, &TConfigURL::ProRecepcaoSincrono},
    {"SubstituiNFSe", &TConfigURL::HomSubstituiNFSe, &TConfigURL::ProSubstituiNFSe},
    {"AbrirSessao", &TConfigURL::HomAbrirSessao, &TConfigURL::ProAbrirSessao},
    {"FecharSessao", &TConfigURL::HomFecharSessao, &TConfigURL::ProFecharSessao},
    {"ConsultaURL", &TConfigURL::HomConsultaURL, &TConfigURL::ProConsultaURL},
};

constexpr Chave<TConfigGrupoMsgRet, std::string> kGrupoMsgRet[] = {
    {"GrupoMsg", &TConfigGrupoMsgRet::GrupoMsg},       {"Recepcionar", &TConfigGrupoMsgRet::Recepcionar},
    {"ConsSit", &TConfigGrupoMsgRet::ConsSit},         {"ConsLote", &TConfigGrupoMsgRet::ConsLote},
    {"ConsNFSeRPS", &TConfigGrupoMsgRet::ConsNFSeRps}, {"ConsNFSe", &TConfigGrupoMsgRet::ConsNFSe},
    {"Cancelar", &TConfigGrupoMsgRet::Cancelar},       {"Gerar", &TConfigGrupoMsgRet::Gerar},
    {"RecSincrono", &TConfigGrupoMsgRet::RecSincrono}, {"Substituir", &TConfigGrupoMsgRet::Substituir},
    {"AbrirSessao", &TConfigGrupoMsgRet::AbrirSessao}, {"FecharSessao", &TConfigGrupoMsgRet::FecharSessao},
    {"ConsURL", &TConfigGrupoMsgRet::ConsURL},
};

}  // namespace

void TEmitenteConfNFSe::Assign(const TEmitenteConfNFSe& de) {
  CNPJ = de.CNPJ;
  InscMun = de.InscMun;
  RazSocial = de.RazSocial;
  WebUser = de.WebUser;
  WebSenha = de.WebSenha;
  WebFraseSecr = de.WebFraseSecr;
  WebChaveAcesso = de.WebChaveAcesso;
  DadosEmitente.Assign(de.DadosEmitente);
}

void TGeralConfNFSe::Assign(const TGeralConf& DeGeralConf) {
  TGeralConf::Assign(DeGeralConf);
  // The argument comes in as the base type. When it is a plain TGeralConf the cast gives null and
  // just the base settings are copied, leaving the provider and the issuer untouched.
  if (const auto* de = dynamic_cast<const TGeralConfNFSe*>(&DeGeralConf)) {
    FProvedor = de->FProvedor;
    Emitente.Assign(de->Emitente);
  }
}

std::vector<std::string> TGeralConfNFSe::Segredos() {
  // Unfilled settings stay in the list as empty strings, so whoever searches a text for these
  // values must skip the empty ones.
  std::vector<std::string> s = {Emitente.WebSenha, Emitente.WebFraseSecr, Emitente.WebChaveAcesso, SenhaWeb, Key, Auth,
                                RequestId};
  for (std::string& v : s) v = std::string(qv::text::Apara(v));
  for (int i = 0; i < Emitente.DadosSenhaParams.Count(); ++i) s.push_back(Emitente.DadosSenhaParams.Items(i).Conteudo);
  return s;
}

void TGeralConfNFSe::SetCodigoMunicipio(int codigo) {
  // The code is stored before the load because LerCidades uses it as the section name and
  // LerProvedor as the key suffix. Code 0 is stored without reading any file, and what an earlier
  // code loaded stays in place.
  FCodigoMunicipio = codigo;
  if (codigo != 0) SetConfigMunicipio();
}

void TGeralConfNFSe::SetConfigMunicipio() {
  LerCidades();
  LerProvedor();
}

void TGeralConfNFSe::LerCidades() {
  // The default folder is written back into the setting, so later loads find it filled.
  // LerProvedor, by contrast, works out its default in a local variable and leaves PathIniProvedor
  // empty.
  if (PathIniCidades.empty()) PathIniCidades = PastaPadrao();
  const qv::os::IniFile ini = AbrirParametros(ComBarra(PathIniCidades) + "Cidades.ini");
  const std::string secao = std::to_string(FCodigoMunicipio);
  // The name is kept as written in the file, apart from the converted FProvedor, because
  // LerProvedor builds the provider's file name from it.
  FxProvedor = ini.ReadString(secao, "Provedor");
  bool ok = false;
  // Fortaleza's system is GINFES, under a file of its own.
  FProvedor = pnfsConversao::StrToProvedor(ok, FxProvedor == "ISSFortaleza" ? std::string("Ginfes") : FxProvedor);
  // A name the conversion refuses is treated as no provider, which ends in the exception at the
  // foot of this method.
  if (!ok) FProvedor = proNenhum;
  FxMunicipio = ini.ReadString(secao, "Nome");
  FxUF = ini.ReadString(secao, "UF");
  FxNomeURL_H = ini.ReadString(secao, "NomeURL_H");
  FxNomeURL_P = ini.ReadString(secao, "NomeURL_P");
  FxLinkURL_H = ini.ReadString(secao, "LinkURL_H");
  FxLinkURL_P = ini.ReadString(secao, "LinkURL_P");
  FBanco_P = ini.ReadString(secao, "Banco_P");
  FBanco_H = ini.ReadString(secao, "Banco_H", "BANCO_DEMONSTRACAO");
  // Assigned on every load, even when empty, so the versions of a previous municipality do not
  // linger. LerProvedor fills in from the provider's file just those left empty here.
  FConfigXML.VersaoDados = ini.ReadString(secao, "VersaoDados");
  FConfigXML.VersaoAtrib = ini.ReadString(secao, "VersaoAtrib");
  // Thrown before LerProvedor runs, so no provider file is opened for a code without a known
  // provider.
  if (FProvedor == proNenhum) throw dfe::EDFeException("Código do Município [" + secao + "] não Encontrado.");
}

void TGeralConfNFSe::LerProvedor() {
  const std::string pasta = PathIniProvedor.empty() ? PastaPadrao() : ComBarra(PathIniProvedor);
  // The file follows the name from Cidades.ini and not FProvedor: "ISSFortaleza" opens
  // ISSFortaleza.ini although its provider is the GINFES one.
  const qv::os::IniFile ini = AbrirParametros(pasta + FxProvedor + ".ini");
  const Leitor l(ini, FCodigoMunicipio);

  TConfigGeral& g = FConfigGeral;
  g.VersaoSoap = l.Texto("Geral", "VersaoSoap");
  g.Prefixo2 = l.Texto("Geral", "Prefixo2");
  g.Prefixo3 = l.Texto("Geral", "Prefixo3");
  g.Prefixo4 = l.Texto("Geral", "Prefixo4");
  g.Identificador = l.Texto("Geral", "Identificador");
  g.QuebradeLinha = l.Texto("Geral", "QuebradeLinha");
  // A key's value sits on one line and cannot hold a line break, so the word ENTER stands for it.
  if (g.QuebradeLinha == "ENTER") g.QuebradeLinha = "\r\n";
  g.UseCertificateHTTP = l.Booleano("Geral", "UseCertificado", false);

  for (const auto& c : kRemover) FConfigRemover.*c.campo = l.Booleano("Remover", c.nome, false);

  // The namespace falls back key by key: the municipality's own value, then the provider's general
  // one when that is empty. The name that replaces the mark comes from Cidades.ini.
  std::string ns = l.DoMunicipio("NameSpace", "Producao");
  if (ns.empty()) ns = l.Texto("NameSpace", "Producao");
  FConfigNameSpace.Producao = Trocado(ns, "%NomeURL_P%", FxNomeURL_P);
  ns = l.DoMunicipio("NameSpace", "Homologacao");
  if (ns.empty()) ns = l.Texto("NameSpace", "Homologacao");
  FConfigNameSpace.Homologacao = Trocado(ns, "%NomeURL_H%", FxNomeURL_H);

  for (const auto& c : kAssinar) FConfigAssinar.*c.campo = l.Booleano("Assinar", c.nome, false);

  TConfigXML& x = FConfigXML;
  x.Layout = l.Texto("XML", "Layout", "ABRASF");
  // The city's version wins. With "2.02" in Cidades.ini and "2.01" here, "2.02" stays; the
  // provider's value counts only when the city gave none.
  if (x.VersaoDados.empty()) x.VersaoDados = l.Texto("XML", "VersaoDados");
  if (x.VersaoAtrib.empty()) x.VersaoAtrib = l.Texto("XML", "VersaoAtrib");
  x.VersaoXML = l.Texto("XML", "VersaoXML");
  x.NameSpace = l.DoMunicipio("XML", "NameSpace");
  if (x.NameSpace.empty()) x.NameSpace = l.Texto("XML", "NameSpace");
  x.CabecalhoStr = l.Booleano("XML", "Cabecalho", false);
  x.DadosStr = l.Booleano("XML", "Dados", false);
  // Must follow the reading of VersaoXML. The comparison is on the exact text: "1.00" selects
  // ABRASFv1, while "2.00", "1.0" or an empty version selects ABRASFv2. Any layout name other than
  // "ABRASF" is kept as given.
  if (x.Layout == "ABRASF") x.Layout = x.VersaoXML == "1.00" ? "ABRASFv1" : "ABRASFv2";

  FConfigSchemas.Validar = l.Booleano("Schemas", "Validar", true);
  FConfigSchemas.DefTipos = l.Texto("Schemas", "DefTipos");
  // One key decides for the whole table: if the municipality has its own "Cabecalho", every schema
  // is read with the suffix, and one missing there comes out empty and not as the provider's
  // general value. Validar and DefTipos are outside this choice.
  const bool schemasDoMunicipio = !l.DoMunicipio("Schemas", "Cabecalho").empty();
  for (const auto& c : kSchemas)
    FConfigSchemas.*c.campo = schemasDoMunicipio ? l.DoMunicipio("Schemas", c.nome) : l.Texto("Schemas", c.nome);

  // The per-municipality form has no test action: it keeps what it had.
  const bool acoesDoMunicipio = !l.DoMunicipio("SoapAction", "Recepcionar").empty();
  for (const auto& c : kSoapActions) {
    if (acoesDoMunicipio && c.campo == &TConfigSoapAction::Teste) continue;
    // An action missing from the form in use becomes "*", which tells it apart from a key that is
    // present but empty.
    FConfigSoapAction.*c.campo =
        acoesDoMunicipio ? l.DoMunicipio("SoapAction", c.nome, "*") : l.Texto("SoapAction", c.nome, "*");
  }

  for (const bool homologacao : {true, false}) {
    const char* secao = homologacao ? "URL_H" : "URL_P";
    const char* marca = homologacao ? "%NomeURL_H%" : "%NomeURL_P%";
    const std::string& nome = homologacao ? FxNomeURL_H : FxNomeURL_P;
    // The municipality's own reception address switches the whole section to suffixed keys. The
    // choice is made separately for each environment, so production may use its own addresses
    // while homologation uses the general ones.
    const bool doMunicipio = !l.DoMunicipio(secao, "RecepcaoLoteRPS").empty();
    auto ler = [&](const char* chave, const std::string& padrao) {
      return Trocado(doMunicipio ? l.DoMunicipio(secao, chave, padrao) : l.Texto(secao, chave, padrao), marca, nome);
    };
    std::string& recepcao = homologacao ? FConfigURL.HomRecepcaoLoteRPS : FConfigURL.ProRecepcaoLoteRPS;
    recepcao = ler("RecepcaoLoteRPS", "");
    for (const Endereco& e : kEnderecos) FConfigURL.*(homologacao ? e.hom : e.pro) = ler(e.chave, recepcao);
  }

  FConfigEnvelope.CabecalhoMsg = l.ListaDeTexto("CabecalhoMsg");
  for (const Envelope& e : kEnvelopes) {
    // Only the São Paulo family has a test send of its own.
    if (e.campo == &TConfigEnvelope::Teste && FProvedor != proSP && FProvedor != proNotaBlu) continue;
    // When the test row is passed over, its envelope is not cleared and keeps the values it had.
    TParamEnvelope& p = FConfigEnvelope.*e.campo;
    p.Envelope = l.ListaDeTexto(e.secao);
    p.IncluiEncodingCab = l.Booleano(e.secao, "IncluiEncodingCab", false);
    p.IncluiEncodingDados = l.Booleano(e.secao, "IncluiEncodingDados", false);
    // These two flags default to the ones of the "XML" section, so that section must be read
    // before this loop. A service can still override them in its own section.
    p.CabecalhoStr = l.Booleano(e.secao, "CabecalhoStr", x.CabecalhoStr);
    p.DadosStr = l.Booleano(e.secao, "DadosStr", x.DadosStr);
    p.TagGrupo = l.Texto(e.secao, "TagGrupo", e.tagGrupo);
    p.TagElemento = l.Texto(e.secao, "TagElemento", e.tagElemento);
    p.DocElemento = l.Texto(e.secao, "DocElemento", e.docElemento);
    p.InfElemento = l.Texto(e.secao, "InfElemento", e.infElemento);
  }

  g.RetornoNFSe = l.ListaDeTexto("RetornoNFSe");
  // The general link is used as it is unless it is exactly the row of asterisks, which sends the
  // reading to the municipality's suffixed key. An empty general link does not trigger that second
  // reading.
  std::string link = l.Texto("LinkNFSe", "Producao");
  if (link == "*******") link = l.DoMunicipio("LinkNFSe", "Producao");
  g.ProLinkNFSe = Trocado(link, "%NomeURL_P%", FxNomeURL_P);
  link = l.Texto("LinkNFSe", "Homologacao");
  if (link == "*******") link = l.DoMunicipio("LinkNFSe", "Homologacao");
  g.HomLinkNFSe = Trocado(link, "%NomeURL_H%", FxNomeURL_H);
  g.DadosSenha = l.ListaDeTexto("DadosSenha");
  for (const auto& c : kGrupoMsgRet) FConfigGrupoMsgRet.*c.campo = l.Texto("GrupoMsgRet", c.nome);
}

void TArquivosConfNFSe::Assign(const TArquivosConf& DeArquivosConf) {
  TArquivosConf::Assign(DeArquivosConf);
  // As in the general section, the fields specific to service notes are copied only when the
  // source really is of this type.
  if (const auto* de = dynamic_cast<const TArquivosConfNFSe*>(&DeArquivosConf)) {
    EmissaoPathNFSe = de->EmissaoPathNFSe;
    SalvarApenasNFSeProcessadas = de->SalvarApenasNFSeProcessadas;
    PathGer = de->PathGer;
    PathRPS = de->PathRPS;
    PathNFSe = de->PathNFSe;
    PathCan = de->PathCan;
    NomeLongoNFSe = de->NomeLongoNFSe;
    TabServicosExt = de->TabServicosExt;
  }
}

// The general folder, under which receipts, notes and cancellations go when they have no folder of
// their own.
std::string TArquivosConfNFSe::GetPathGer(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return GetPath(PathGer, "NFSe", CNPJ, IE, Data);
}

std::string TArquivosConfNFSe::PastaPropriaOuGer(const std::string& pasta, const char* literal, dfe::TDateTime Data,
                                                 const std::string& CNPJ, const std::string& IE) {
  // A configured folder goes through GetPath with the literal, just as the general one does with
  // "NFSe".
  if (!pasta.empty()) return GetPath(pasta, literal, CNPJ, IE, Data);
  // Without a folder of its own the document goes one level below the general one: if that is
  // "/dados/NFSe", notes go to "/dados/NFSe/Notas".
  const std::string dir = ComBarra(GetPathGer(Data, CNPJ, IE)) + literal;
  std::error_code erro;
  // The error code keeps a failed creation from throwing. The path is returned all the same, so a
  // folder that could not be made shows up only when a file is written to it.
  std::filesystem::create_directories(dir, erro);
  return dir;
}

std::string TArquivosConfNFSe::GetPathRPS(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return PastaPropriaOuGer(PathRPS, "Recibos", Data, CNPJ, IE);
}
std::string TArquivosConfNFSe::GetPathNFSe(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return PastaPropriaOuGer(PathNFSe, "Notas", Data, CNPJ, IE);
}
std::string TArquivosConfNFSe::GetPathCan(dfe::TDateTime Data, const std::string& CNPJ, const std::string& IE) {
  return PastaPropriaOuGer(PathCan, "Can", Data, CNPJ, IE);
}

TConfiguracoesNFSe::TConfiguracoesNFSe(TMotorDFe* AOwner) : TConfiguracoes(AOwner, "NFSe") {
  WebServices().ResourceName = "NFSeClassicoServicos";
}

// Copies section by section and leaves the owner alone, so the target stays tied to its own
// component.
void TConfiguracoesNFSe::Assign(TConfiguracoes& d) {
  Geral().Assign(d.Geral());
  WebServices().Assign(d.WebServices());
  Certificados().Assign(d.Certificados());
  Arquivos().Assign(d.Arquivos());
}

// This factory and the next supply the sections specific to service notes, which is what lets the
// casts in their Assign methods succeed between two configurations of this type.
std::unique_ptr<TGeralConf> TConfiguracoesNFSe::CriarGeralConf() { return std::make_unique<TGeralConfNFSe>(*this); }
std::unique_ptr<TArquivosConf> TConfiguracoesNFSe::CriarArquivosConf() {
  return std::make_unique<TArquivosConfNFSe>(*this);
}

}  // namespace nfse::classic
