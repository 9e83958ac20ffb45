/*
 * Turns notes into XML and back for the classic engine: it builds each entry's XML from its note
 * data, signs it alone or inside a batch, splits loaded text into entries, and saves, prints or
 * mails the result. The list owns the entries, and both read the configuration through the list's
 * engine at the time of each call, so a changed setting counts from the next call. An entry keeps
 * its plain text and its signed text apart, and the steps that make or load XML refresh both.
 * Signing inside a batch names the RPS root from the first entry's text, so that text must exist
 * by then.
 */
#include "nfse/classic/NotasFiscais.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

// CorpoXml returning a shorter text is what tells that a declaration was there; nothing else is
// inspected.
bool ComDeclaracao(std::string_view xml) { return qv::text::CorpoXml(xml).size() != xml.size(); }

// The text converted to a UTF-8 document with its declaration.
std::string DocumentoUtf8(const std::string& xml) { return ComDeclaracao(xml) ? xml : qv::text::ComDeclaracaoXml(xml); }

// The namespace of the provider's RPS schema for the environment.
std::string UrlDoProvedor(TConfiguracoesNFSe& conf) {
  // The template is copied before its placeholders are replaced, so the configured namespace keeps
  // them and a later call for the other environment still resolves correctly.
  TGeralConfNFSe& g = conf.Geral();
  const bool homologacao = conf.WebServices().Ambiente == dfeConversao::taHomologacao;
  std::string url = g.ConfigXML().NameSpace;
  qv::text::TrocaTodos(url, "%NomeURL_HP%", homologacao ? g.xNomeURL_H() : g.xNomeURL_P());
  if (g.Provedor() == proActconv202) qv::text::TrocaTodos(url, "%Ambiente%", homologacao ? "homologacao" : "nfseserv");
  return url;
}

// Shared by the XML builder and the choice of the signed element, so both work from the same
// version.
TVersaoNFSe VersaoConfigurada(TGeralConfNFSe& g) {
  bool ok = false;
  return pnfsConversao::StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML);
}

// The result is exactly `largura` bytes. "123" at width 8 with '0' on the left gives "00000123";
// "ABCDEFG" at width 5 gives "ABCDE", because a longer text keeps its beginning whichever side is
// padded.
std::string Preenchido(std::string texto, std::size_t largura, char c, bool aEsquerda) {
  if (texto.size() >= largura) return texto.substr(0, largura);
  return aEsquerda ? std::string(largura - texto.size(), c) + texto : texto + std::string(largura - texto.size(), c);
}

// 11 digits (CPF) give "1", 14 (CNPJ) give "2" and any other length, an empty text included, gives
// "3". It expects bare digits: punctuation would change the length.
std::string IndicadorDocumento(std::string_view digitos) {
  return digitos.size() == 11 ? "1" : digitos.size() == 14 ? "2" : "3";
}

// A substitution yields no character at all, so the field then takes no position in the text being
// assembled.
std::string IssRetidoSP(TnfseSituacaoTributaria s) {
  switch (s) {
    case stRetencao:
      return "S";
    case stNormal:
      return "N";
    case stSubstituicao:
      break;
  }
  return {};
}

// An amount becomes 15 digits counted in cents: 1234.5 is printed as "1234.50", reduced to
// "123450" and padded to "000000000123450". Keeping only the digits also makes the locale's
// decimal separator irrelevant.
std::string ValorSP(Currency v) {
  char texto[48];
  std::snprintf(texto, sizeof texto, "%.2f", v.ToDouble());
  return Preenchido(qv::text::SoDigitos(texto), 15, '0', true);
}

// The end of the first returned note: the first of these closing tags, in this order, found anywhere.
std::size_t FimDaTag(const std::string& texto, std::initializer_list<const char*> tags, std::size_t& tamanho) {
  // The order of the list wins over the position in the text, so callers put outer tags before the
  // inner ones they enclose. The returned position is the start of the tag, and the document ends
  // at that position plus `tamanho`, which is written only when a tag is found.
  for (const char* t : tags) {
    const auto p = texto.find(t);
    if (p != std::string::npos) {
      tamanho = std::char_traits<char>::length(t);
      return p;
    }
  }
  return std::string::npos;
}

}  // namespace

// Writer and reader are both built on the same note object: reading fills what writing later
// takes. Members are initialised in the order the class declares them, not in the order of this
// list, so the note must stay declared ahead of the other two.
NotaFiscal::NotaFiscal(TNotasFiscais& lista)
    : FLista(lista),
      FNFSe(std::make_unique<TNFSe>()),
      FNFSeW(std::make_unique<TNFSeW>(*FNFSe)),
      FNFSeR(std::make_unique<TNFSeR>(*FNFSe)) {}

// Defined here because unique_ptr needs the complete writer and reader types to delete them, and
// the includes above supply them.
NotaFiscal::~NotaFiscal() = default;

// The signed text is emptied when the new text carries no signature, so a signature of an earlier
// text does not survive its replacement.
void NotaFiscal::SetXMLOriginal(const std::string& AXML) {
  FXMLOriginal = AXML;
  FXMLAssinado = qv::text::ContemSemCaixa(AXML, "<signature") ? AXML : std::string();
}

std::string NotaFiscal::GerarXML() {
  TConfiguracoesNFSe& conf = FLista.ComponenteNFSe().Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  // The layout follows from the provider and is set before the writer class is fetched, since that
  // one object takes all the settings below and is read back after the generation.
  FNFSeW->SetLayOutXML(pnfsConversao::ProvedorToLayOutXML(g.Provedor()));
  TNFSeWClass& w = FNFSeW->NFSeWClass();
  w.Provedor = g.Provedor();
  w.Prefixo3 = g.ConfigGeral().Prefixo3;
  w.Prefixo4 = g.ConfigGeral().Prefixo4;
  w.Identificador = g.ConfigGeral().Identificador;
  w.QuebradeLinha = g.ConfigGeral().QuebradeLinha;
  w.URL = UrlDoProvedor(conf);
  w.VersaoNFSe = VersaoConfigurada(g);
  w.DefTipos = g.ConfigSchemas().DefTipos;
  w.ServicoEnviar = g.ConfigSchemas().ServicoEnviar;
  w.VersaoDados = g.ConfigXML().VersaoDados;
  w.RazaoSocialEmitente = g.Emitente.RazSocial;
  w.Ambiente = conf.WebServices().Ambiente;
  w.Gerador.Opcoes.FormatoAlerta = g.FormatoAlerta();
  w.Gerador.Opcoes.RetirarAcentos = g.RetirarAcentos;
  w.Gerador.Opcoes.RetirarEspacos = g.RetirarEspacos;
  w.Gerador.Opcoes.IdentarXML = g.IdentarXML;
  // This goes to a configuration obtained from a free function, not to this writer, so its effect
  // is not confined to this note.
  dfeAuxiliar::ObterTimeZoneConf().Assign(conf.WebServices().TimeZoneConf);

  FNFSeW->GerarXml();
  SetXMLOriginal(w.Gerador.ArquivoFormatoXML);
  // Freshly generated text counts as unsigned even if it contains a signature tag that
  // SetXMLOriginal would have recognised.
  FXMLAssinado.clear();
  Alertas.clear();
  for (const std::string& a : w.Gerador.ListaDeAlertas) Alertas += a + "\n";
  return FXMLOriginal;
}

void NotaFiscal::GerarEAssinar(bool Assina) {
  TMotorNFSeClassico& owner = FLista.ComponenteNFSe();
  TConfiguracoesNFSe& conf = owner.Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  // A handler that signs itself still signs for this provider: the certificate's CNPJ is checked.
  if (!owner.SSL().NumeroSerie().empty() && conf.WebServices().Ambiente == dfeConversao::taProducao)
    owner.SSL().ValidarCNPJCertificado(FNFSe->Prestador.Cnpj);

  // The XML is rebuilt from the note on each call, so text loaded or generated earlier is
  // discarded and changes to the note's fields are picked up.
  GerarXML();
  // The declaration is added before signing, so the stored original is the very document handed to
  // the signer.
  SetXMLOriginal(DocumentoUtf8(FXMLOriginal));

  std::string docElement, infElement;
  ElementosAssinados(docElement, infElement);
  const std::string idAttr = g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "ID";
  // Without `Assina` the signed field receives the unsigned text, so a filled FXMLAssinado does
  // not prove that a signature exists.
  FXMLAssinado = Assina ? owner.SSL().Assinar(FXMLOriginal, docElement, infElement, "", "", "", idAttr) : FXMLOriginal;
  FXMLAssinado = FLista.CompactarTagsAssinatura(FXMLAssinado);

  if (conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasNFSeProcessadas) {
    // A path known from an earlier save or load is reused, which overwrites that file instead of
    // leaving a second one under a new date or number. Otherwise the path is derived once and
    // remembered.
    if (!NomeArqRps.empty()) {
      owner.Gravar(NomeArqRps, FXMLAssinado);
    } else {
      NomeArqRps = CaminhoArquivoRps({}, {});
      owner.Gravar(NomeArqRps, Assina ? FXMLAssinado : FXMLOriginal);
    }
  }
}

// The answer depends only on the configuration, not on the note, which is why the list can ask its
// first entry on behalf of the whole batch. Version and prefix give the defaults, and a provider's
// case replaces one or both names. With version ve200 and no override the pair is "Rps" and the
// prefix followed by "InfDeclaracaoPrestacaoServico"; ProTecnos then changes only the document
// element.
void NotaFiscal::ElementosAssinados(std::string& docElement, std::string& infElement) {
  TGeralConfNFSe& g = FLista.ComponenteNFSe().Configuracoes().Geral();
  const std::string& p4 = g.ConfigGeral().Prefixo4;
  const TVersaoNFSe versao = VersaoConfigurada(g);
  infElement = p4 + (versao == ve110 || versao == ve200 ? "InfDeclaracaoPrestacaoServico" : "InfRps");
  docElement = "Rps";
  switch (g.Provedor()) {
    case pro4R:
      infElement = "Rps";
      break;
    case proEgoverneISS:
      infElement = p4 + "NotaFiscal";
      break;
    case proSP:
    case proNotaBlu:
      // Here, as in the other cases that assign a bare literal, the configured prefix is dropped
      // from the signed element.
      infElement = "RPS", docElement = "RPS";
      break;
    case proCTA:
      infElement = "RPS";
      break;
    case proSMARAPD:
      infElement = "nfd", docElement = "tbnfd";
      break;
    case proIPM:
      infElement = "nfse", docElement = "nfse";
      break;
    case proGiap:
      infElement = "notaFiscal", docElement = "nfe";
      break;
    case ProTecnos:
      docElement = "tcDeclaracaoPrestacaoServico";
      break;
    case proInfiscv11:
      docElement = "infNFSe";
      break;
    default:
      break;
  }
}

bool NotaFiscal::LerXML(const std::string& AXML) {
  TConfiguracoesNFSe& conf = FLista.ComponenteNFSe().Configuracoes();
  TGeralConfNFSe& g = conf.Geral();
  // The reader needs its text, provider and settings in place before LerXml runs; the values land
  // in the note it was constructed on.
  FNFSeR->Leitor.Arquivo = AXML;
  FNFSeR->Provedor = g.Provedor();
  FNFSeR->ProvedorConf = g.Provedor();
  FNFSeR->PathIniCidades = g.PathIniCidades;
  FNFSeR->TabServicosExt = conf.Arquivos().TabServicosExt;
  FNFSeR->VersaoXML = g.ConfigXML().VersaoXML;
  FNFSeR->Producao = conf.WebServices().Ambiente == dfeConversao::taProducao ? snSim : snNao;
  FNFSeR->LerXml();
  FXMLOriginal = AXML;
  FXMLAssinado = qv::text::ContemSemCaixa(AXML, "<signature") ? AXML : std::string();
  return true;
}

// An empty name is built from the note's ID, so "123" gives "123-rps.xml", the ending by which
// LoadFromFile recognises an RPS file. An empty ID raises an exception, but only when no name was
// given.
std::string NotaFiscal::CaminhoArquivoRps(const std::string& NomeArquivo, const std::string& PathArquivo) {
  std::string nome = NomeArquivo;
  if (nome.empty()) {
    const std::string id = FLista.ComponenteNFSe().GetNumID(FNFSe.get());
    if (id.empty()) throw ENFSeException("ID Inválido. Impossível Salvar XML");
    nome = id + "-rps.xml";
  }
  std::string pasta = PathArquivo;
  if (pasta.empty()) {
    TConfiguracoesNFSe& conf = FLista.ComponenteNFSe().Configuracoes();
    // The folder follows either the RPS issue date or the current moment, so in the second case
    // the same note saved on two days may get two paths.
    const dfe::TDateTime data = conf.Arquivos().EmissaoPathNFSe ? FNFSe->DataEmissaoRps : dfe::Agora();
    pasta = conf.Arquivos().GetPathRPS(data, FNFSe->Prestador.Cnpj, FNFSe->Prestador.InscricaoEstadual);
  }
  if (!pasta.empty() && pasta.back() != '/') pasta += '/';
  return pasta + nome;
}

// Writes the unsigned text, generating it only when there is none; later changes to the note's
// fields do not reach the file until GerarXML runs again. The path is remembered, so a later
// GerarEAssinar that saves writes to the same file.
bool NotaFiscal::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
  if (FXMLOriginal.empty()) GerarXML();
  NomeArqRps = CaminhoArquivoRps(NomeArquivo, PathArquivo);
  return FLista.ComponenteNFSe().Gravar(NomeArqRps, FXMLOriginal);
}

// Returns the text already held, loaded or generated, and builds one only when it is empty.
std::string NotaFiscal::GravarStream() {
  if (FXMLOriginal.empty()) GerarXML();
  return FXMLOriginal;
}

void NotaFiscal::Imprimir() {
  TNFSeDANFSeClass* d = FLista.ComponenteNFSe().DANFSE();
  if (!d) throw ENFSeException("Componente DANFSE não associado.");
  // The provider is taken from the reader, where LerXML stores it, and not from the configuration.
  d->Provedor = FNFSeR->Provedor;
  d->ImprimirDANFSe(FNFSe.get());
}

void NotaFiscal::ImprimirPDF() {
  TNFSeDANFSeClass* d = FLista.ComponenteNFSe().DANFSE();
  if (!d) throw ENFSeException("Componente DANFSE não associado.");
  d->Provedor = FNFSeR->Provedor;
  d->ImprimirDANFSePDF(FNFSe.get());
}

void NotaFiscal::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                             const std::vector<std::string>& sMensagem, bool EnviaPDF,
                             const std::vector<std::string>& sCC, const std::vector<std::string>& Anexos,
                             const std::vector<std::string>& sReplyTo, bool ManterPDFSalvo) {
  TMotorNFSeClassico& owner = FLista.ComponenteNFSe();
  if (!owner.MAIL()) throw ENFSeException("Componente RIDoViza não associado");
  // The caller's attachment list is constant, so the PDF is added to a copy.
  std::vector<std::string> anexos = Anexos;
  const std::string xml = GravarStream();
  std::string pdf;
  // When a PDF is asked for but no DANFSE component is attached, the message goes out with the XML
  // alone and no error is raised.
  if (EnviaPDF && owner.DANFSE()) {
    owner.DANFSE()->ImprimirDANFSePDF(FNFSe.get());
    pdf = owner.DANFSE()->ArquivoPDF();
    anexos.push_back(pdf);
  }
  // Removes the PDF on leaving the function, also when the sending throws. It refers to `pdf`, so
  // it must be declared after it to be destroyed first. The error code keeps the removal from
  // throwing inside a destructor. The mail call must be finished with the file by the time it
  // returns, unless ManterPDFSalvo is set.
  struct ApagaPdf {
    const std::string& pdf;
    bool manter;
    ~ApagaPdf() {
      std::error_code e;
      if (!manter && !pdf.empty()) std::filesystem::remove(pdf, e);
    }
  } apaga{pdf, ManterPDFSalvo};
  owner.EnviarEmail(sPara, sAssunto, &sMensagem, &sCC, &anexos, &xml, owner.GetNumID(FNFSe.get()) + "-nfse.xml",
                    &sReplyTo, nullptr);
}

TNotasFiscais::TNotasFiscais(TMotorNFSeClassico& owner) : FOwner(owner) {}
TNotasFiscais::~TNotasFiscais() = default;

// Each entry is allocated on its own, so the returned reference stays valid while the list grows.
NotaFiscal& TNotasFiscais::Add() { return *FItens.emplace_back(std::make_unique<NotaFiscal>(*this)); }

void TNotasFiscais::GerarNFSe() {
  for (auto& n : FItens) n->GerarXML();
}

void TNotasFiscais::Imprimir() {
  if (!FOwner.DANFSE()) throw ENFSeException("Componente DANFSE não associado.");
  FOwner.DANFSE()->ImprimirDANFSe(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
  if (!FOwner.DANFSE()) throw ENFSeException("Componente DANFSE não associado.");
  FOwner.DANFSE()->ImprimirDANFSePDF(nullptr);
}

void TNotasFiscais::Assinar(bool Assina) {
  const TnfseProvedor p = FOwner.Configuracoes().Geral().Provedor();
  for (auto& n : FItens) {
    // For these two providers the RPS text signature is stored in the note first, because
    // GerarEAssinar rebuilds the XML from the note right after. It is computed even when `Assina`
    // is false.
    if (p == proSP || p == proNotaBlu) GerarAssinaturaRpsSP(n->NFSe());
    n->GerarEAssinar(Assina);
  }
}

std::string TNotasFiscais::IdAttr() {
  TGeralConfNFSe& g = FOwner.Configuracoes().Geral();
  return g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "ID";
}

std::string TNotasFiscais::AssinarLote(const std::string& XMLLote, const std::string& docElemento,
                                       const std::string& infElemento, bool Assina, const std::string& SignatureNode,
                                       const std::string& SelectionNamespaces, const std::string& IdSignature) {
  // The batch is kept in XMLLoteOriginal whether or not it is signed, whereas AssinarXML leaves
  // the list's fields untouched.
  XMLLoteOriginal = DocumentoUtf8(XMLLote);
  if (!Assina) return XMLLoteOriginal;
  XMLLoteAssinado = CompactarTagsAssinatura(FOwner.SSL().Assinar(
      XMLLoteOriginal, docElemento, infElemento, SignatureNode, SelectionNamespaces, IdSignature, IdAttr()));
  return XMLLoteAssinado;
}

std::string TNotasFiscais::AssinarXML(const std::string& AXML, const std::string& docElemento,
                                      const std::string& infElemento, bool Assina, const std::string& SignatureNode,
                                      const std::string& SelectionNamespaces, const std::string& IdSignature) {
  if (AXML.empty()) return {};
  const std::string xml = DocumentoUtf8(AXML);
  if (!Assina) return xml;
  const std::string assinado =
      FOwner.SSL().Assinar(xml, docElemento, infElemento, SignatureNode, SelectionNamespaces, IdSignature, IdAttr());
  return Count() > 0 ? CompactarTagsAssinatura(assinado) : assinado;
}

// Checks all entries instead of stopping at the first failure, so `Erros` gathers one message for
// each rejected note. Text the caller left in it is erased.
bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& Erros) {
  Erros.clear();
  bool ok = true;
  for (auto& n : FItens)
    if (!n->ValidarRegrasdeNegocios()) {
      Erros += n->ErroRegrasdeNegocios + "\n";
      ok = false;
    }
  return ok;
}

bool TNotasFiscais::GravarXML(const std::string& PathNomeArquivo) {
  // A path ending in '/' has no file name, so each entry names its own file from its ID: "saida/"
  // splits into the folder "saida" and an empty name. The loop stops at the first entry that
  // cannot be written.
  const std::filesystem::path caminho(PathNomeArquivo);
  bool ok = true;
  for (auto& n : FItens) {
    if (!ok) break;
    ok = n->GravarXML(caminho.filename().string(), caminho.parent_path().string());
  }
  return ok;
}

void TNotasFiscais::ValidarLote(const std::string& XMLLote, const std::string& NomeArqSchema) {
  std::string erro;
  if (FOwner.SSL().Validar(XMLLote, NomeArqSchema, erro)) return;
  // Both messages are stored, and the setting only chooses which one the exception carries; the
  // schema's own error appears only in the complete one.
  FErroValidacao = "Falha na validação dos dados do lote: " + NumeroLote + "\n" + Alertas;
  FErroValidacaoCompleto = FErroValidacao + "\n" + erro;
  throw ENFSeException(FOwner.Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

bool TNotasFiscais::LoadFromString(std::string AXMLString, bool AGerarNFSe) {
  TGeralConfNFSe& g = FOwner.Configuracoes().Geral();
  const TnfseProvedor p = g.Provedor();
  // A note may arrive as escaped text inside another XML, and its tags can be found only once they
  // are real ones. Other entities, such as &amp;, stay as they are.
  qv::text::TrocaTodos(AXMLString, "&lt;", "<");
  qv::text::TrocaTodos(AXMLString, "&gt;", ">");
  // The closing tags searched below are written without prefixes, so prefixes are removed before
  // the search.
  if (p != proIssCuritiba) AXMLString = pnfsConversao::RemoverPrefixosDoProvedor(AXMLString, p);

  // Outer tags come before inner ones. In "<CompNfse><Nfse>...</Nfse></CompNfse>" the cut falls
  // after "</CompNfse>", though "</Nfse>" appears earlier. The comparison is case-sensitive, hence
  // the variants.
  static constexpr std::initializer_list<const char*> kFimNFSe = {
      "</CompNfse>",     "</ComplNfse>",  "</NFS-e>", "</Nfse>", "</nfse>",
      "</Nota>",         "</NFe>",        "</tbnfd>", "</nfs>",  "</nfeRpsNotaFiscal>",
      "</notasFiscais>", "</notaFiscal>", "</NOTA>"};
  std::size_t tamanho = 0;
  std::size_t fim = FimDaTag(AXMLString, kFimNFSe, tamanho);
  // One note tag is enough for the whole text to be read as returned notes; the RPS search below
  // is then not reached and AGerarNFSe has no effect.
  if (fim != std::string::npos) {
    const bool comCancelamento = p == proSimplISS || p == proFISSLex || p == ProTecnos;
    while (fim != std::string::npos) {
      std::string documento = AXMLString.substr(0, fim + tamanho);
      AXMLString = dfeAuxiliar::Aparado(AXMLString.substr(fim + tamanho));
      // For these providers the cancellation follows the note's closing tag, so it is moved into
      // the same document for the reader to see both together.
      if (comCancelamento) {
        std::size_t t = 0;
        const std::size_t c = FimDaTag(AXMLString, {"</NfseCancelamento>", "</CancelamentoNfse>"}, t);
        if (c != std::string::npos) {
          documento += AXMLString.substr(0, c + t);
          AXMLString = dfeAuxiliar::Aparado(AXMLString.substr(c + t));
        }
      }
      Add().LerXML(documento);
      fim = FimDaTag(AXMLString, kFimNFSe, tamanho);
    }
    return Count() > 0;
  }

  bool ok = false;
  // proAgili is cut by the version 2 rule whatever version is configured.
  const bool v2 = pnfsConversao::StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML) == ve200 || p == proAgili;
  // Version 2: the first "</Rps>" closes the inner identification, the second the RPS.
  auto fimDoRps = [&](const std::string& texto, std::size_t& t) -> std::size_t {
    if (v2) {
      // 6 is the length of "</Rps>". In "<Rps><Rps>...</Rps>...</Rps>" the first match closes the
      // inner element and the second marks the cut; with a single match the search reports nothing
      // and loading ends.
      t = 6;
      const auto primeiro = texto.find("</Rps>");
      return primeiro == std::string::npos ? primeiro : texto.find("</Rps>", primeiro + 6);
    }
    // "</LoteRps>" is tried first here, so a text that contains it is cut at the end of the batch
    // and not at each RPS.
    if (p == proGoverna) return FimDaTag(texto, {"</LoteRps>", "</Rps>", "</RPS>", "</rps>"}, t);
    return FimDaTag(texto, {"</Rps>", "</RPS>", "</rps>"}, t);
  };
  // Each turn removes at least a closing tag from the text, so the loop ends; whatever follows the
  // last complete RPS is dropped.
  for (fim = fimDoRps(AXMLString, tamanho); fim != std::string::npos; fim = fimDoRps(AXMLString, tamanho)) {
    const std::string documento = AXMLString.substr(0, fim + tamanho);
    AXMLString = dfeAuxiliar::Aparado(AXMLString.substr(fim + tamanho));
    NotaFiscal& n = Add();
    n.LerXML(documento);
    if (AGerarNFSe) n.GerarXML();
  }
  return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const std::string& CaminhoArquivo, bool AGerarNFSe) {
  const auto bytes = qv::text::LeArquivo(CaminhoArquivo);
  if (!bytes) throw ENFSeException("Arquivo não encontrado: " + CaminhoArquivo);
  // The count before loading marks where the new entries begin, so entries already in the list
  // keep their file names.
  const int antes = Count();
  if (!LoadFromString(std::string(qv::text::SemBom(*bytes)), AGerarNFSe)) return false;
  // The path goes to the RPS name or to the note name. An entry loaded from an RPS file is
  // therefore written back to that same file when it is later signed and saved.
  const bool rps = CaminhoArquivo.find("-rps.xml") != std::string::npos;
  for (int i = antes; i < Count(); ++i) (rps ? Items(i).NomeArqRps : Items(i).NomeArq) = CaminhoArquivo;
  return true;
}

std::string TNotasFiscais::AssinarRpsNoLote(const std::string& XMLLote) {
  if (FItens.empty()) return XMLLote;
  std::string docElement, infElement;
  FItens.front()->ElementosAssinados(docElement, infElement);
  // The RPS as its own document is named by its root, which the batch may wrap or rename inside.
  const std::string corpo(qv::text::CorpoXml(FItens.front()->XMLOriginal()));
  // Takes the root name up to the first space, slash or '>': "<Rps xmlns=...>" and "<Rps>" both
  // give "Rps". A text without a tag falls back to the configured document element.
  const auto inicio = corpo.find('<');
  const auto fim = inicio == std::string::npos ? inicio : corpo.find_first_of(" />", inicio + 1);
  const std::string raiz = fim == std::string::npos ? docElement : corpo.substr(inicio + 1, fim - inicio - 1);
  std::vector<std::string> rps;
  const std::string lote =
      CompactarTagsAssinatura(FOwner.SSL().AssinarNoLugar(XMLLote, infElement, IdAttr(), raiz, &rps));
  // Each entry takes its own RPS only when the batch holds one signed RPS for each.
  if (rps.size() != FItens.size()) return lote;
  TConfiguracoesNFSe& conf = FOwner.Configuracoes();
  const bool salvar = conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasNFSeProcessadas;
  // Signed RPS and entries are paired by position, so the batch must have been built in the order
  // of the list.
  for (std::size_t i = 0; i < rps.size(); ++i) {
    NotaFiscal& n = *FItens[i];
    n.FXMLAssinado = CompactarTagsAssinatura(rps[i]);
    // Only a file already known is rewritten; unlike GerarEAssinar, no path is derived here.
    if (salvar && !n.NomeArqRps.empty()) FOwner.Gravar(n.NomeArqRps, n.FXMLAssinado);
  }
  return lote;
}

// Can run after signing because Canonical XML writes an empty element as a start and end tag pair,
// so both spellings canonicalise to the same bytes and the signature still verifies. The match is
// literal: a prefixed tag, another algorithm or different spacing is left alone.
std::string TNotasFiscais::CompactarTagsAssinatura(std::string xml) const {
  if (!FOwner.Configuracoes().Geral().ConfigRemover().TagTransform) return xml;
  struct Par {
    const char* elemento;
    const char* algoritmo;
  };
  static constexpr Par kPares[] = {
      {"CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
      {"SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
      {"Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
      {"Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
      {"DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1"},
  };
  for (const Par& p : kPares) {
    const std::string abre = std::string("<") + p.elemento + " Algorithm=\"" + p.algoritmo + "\">";
    qv::text::TrocaTodos(xml, abre + "</" + p.elemento + ">",
                         std::string("<") + p.elemento + " Algorithm=\"" + p.algoritmo + "\" />");
  }
  return xml;
}

// Fields are joined without separators, so their widths and order carry the meaning. A
// registration "1234567" becomes "01234567", series "A" becomes "A" and four spaces, and service
// item "07.02" becomes "00702".
std::string TNotasFiscais::TextoAssinaturaRpsSP(const TNFSe& n) {
  std::string t;
  t += Preenchido(std::string(qv::text::Apara(n.Prestador.InscricaoMunicipal)), 8, '0', true);
  t += Preenchido(n.IdentificacaoRps.Serie, 5, ' ', false);
  t += Preenchido(std::string(qv::text::Apara(n.IdentificacaoRps.Numero)), 12, '0', true);
  t += dfe::FormatDateTime("yyyymmdd", n.DataEmissao);
  t += pnfsConversao::TTributacaoRPSToStr(n.TipoTributacaoRPS);
  // Any status other than cancelled is written as "N".
  t += n.Status == srCancelado ? "C" : "N";
  t += IssRetidoSP(n.Servico.Valores.IssRetido);
  t += ValorSP(n.Servico.Valores.ValorServicos);
  t += ValorSP(n.Servico.Valores.ValorDeducoes);
  t += Preenchido(qv::text::SoDigitos(n.Servico.ItemListaServico), 5, '0', true);
  // An 11-digit CPF gives "1", three zeros and the digits; a missing document gives "3" and
  // fourteen zeros, so the customer's block always takes 15 positions.
  const std::string tomador = qv::text::SoDigitos(n.Tomador.IdentificacaoTomador.CpfCnpj);
  t += IndicadorDocumento(tomador) + Preenchido(tomador, 14, '0', true);
  const std::string inter = qv::text::SoDigitos(n.IntermediarioServico.CpfCnpj);
  // Unlike the customer, an intermediary without an 11- or 14-digit document adds nothing to the
  // text.
  if (IndicadorDocumento(inter) != "3")
    t += IndicadorDocumento(inter) + Preenchido(inter, 14, '0', true) + IssRetidoSP(n.IntermediarioServico.IssRetido);
  return t;
}

void TNotasFiscais::GerarAssinaturaRpsSP(TNFSe& n) {
  // The value covers the fields as they are now, so changing one of them afterwards calls for
  // computing it again before the XML is generated.
  n.Assinatura = FOwner.SSL().CalcHash(TextoAssinaturaRpsSP(n), DFeUtil::dgstSHA1, TSSLHashOutput::outBase64, true);
}

}  // namespace nfse::classic
