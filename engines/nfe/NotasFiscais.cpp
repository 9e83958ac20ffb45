/*
 * Keeps each invoice both as a TNFe model and as XML text, and moves it between the two. Gerar
 * writes the model into text and LerXML reads text into the model, through a writer and a reader
 * bound to the same TNFe. Assinar regenerates the text, signs it and keeps the signed document,
 * which Validar and VerificarAssinatura reuse while the current text still equals it. A change to
 * the model reaches the text only through Gerar. TNotasFiscais holds the invoices and offers
 * loading, text export and printing for the list, with printing passed to the component's DANFE.
 */
#include "engines/nfe/NotasFiscais.h"
#include "platform/text/Inteiro.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/Leitor.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/Signature.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeIni.h"
#include "engines/nfe/NFeR.h"
#include "engines/nfe/NFeW.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/regras/RegrasNFe.h"
#include "platform/data/Utf8.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace nfe {

namespace detail_notas {}  // the helpers stand beside their callers below
using namespace detail_notas;

// ---------------------------------------------------------------------------------------------
// NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& Collection)
    : FColecao(Collection),
      FNFe(std::make_unique<TNFe>()),
      FNFeW(std::make_unique<TNFeW>(*FNFe)),
      FNFeR(std::make_unique<TNFeR>(*FNFe)) {
  // These defaults are plain model values, so a caller may overwrite them before generating.
  TNFe& n = *FNFe;
  n.Ide.tpNF = TpcnTipoNFe::tnSaida;
  n.Ide.indPag = TpcnIndicadorPagamento::ipVista;
  n.Ide.verProc = "MotorNFe";
  n.Emit.EnderEmit.xPais = "BRASIL";
  n.Emit.EnderEmit.cPais = 1058;
  n.Emit.EnderEmit.nro = "SEM NUMERO";
  n.Dest.EnderDest.xPais = "BRASIL";
  n.Dest.EnderDest.cPais = 1058;

  // Model, layout version, environment and issue form are copied when the note is created; a later
  // change in the configuration does not alter notes that already exist.
  TConfiguracoesNFe& conf = Configuracoes();
  n.Ide.modelo = conf.Geral().ModeloDFCodigo();
  n.infNFe.Versao = VersaoDFToDbl(conf.Geral().VersaoDF());
  n.Ide.tpAmb = conf.WebServices().Ambiente;
  n.Ide.tpEmis = conf.Geral().FormaEmissao;
  if (INFeDANFE* danfe = Componente().DANFE()) n.Ide.tpImp = danfe->TipoDANFE();
}

NotaFiscal::~NotaFiscal() = default;

TMotorNFe& NotaFiscal::Componente() const { return FColecao.MotorNFe(); }
TConfiguracoesNFe& NotaFiscal::Configuracoes() const { return Componente().Configuracoes(); }

// Model 65 selects the NFC-e kind and every other value the NF-e kind. It is read from the model
// each time, so the answer follows a change of Ide.modelo.
const dfe::DfeKind& NotaFiscal::Kind() const { return FNFe->Ide.modelo == 65 ? dfe::NFCeKind : dfe::NFeKind; }
std::string NotaFiscal::IdDocumento() const { return FNFe->infNFe.ID; }
void NotaFiscal::Falhar(const std::string& mensagem) const { throw ENFeException(mensagem); }

void NotaFiscal::Gerar(bool ComTXT) {
  TConfiguracoesNFe& conf = Configuracoes();
  // Remembered because GerarXml may give the invoice another ID, which decides below whether the
  // file name is still right.
  const std::string idAnterior = FNFe->infNFe.ID;
  TGerador& g = FNFeW->Gerador();
  g.Opcoes.FormatoAlerta = conf.Geral().FormatoAlerta();
  g.Opcoes.RetirarAcentos = conf.Geral().RetirarAcentos;
  g.Opcoes.RetirarEspacos = conf.Geral().RetirarEspacos;
  g.Opcoes.IdentarXML = conf.Geral().IdentarXML;
  TGeradorOpcoes& o = FNFeW->Opcoes();
  o.NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
  o.PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
  o.CamposFatObrigatorios = conf.Geral().CamposFatObrigatorios;
  o.ForcarGerarTagRejeicao938 = conf.Geral().ForcarGerarTagRejeicao938;
  o.ForcarGerarTagRejeicao906 = conf.Geral().ForcarGerarTagRejeicao906;
  o.GerarTXTSimultaneamente = ComTXT;
  // The time zone and the CSRT data are handed over only when XML is the aim; a TXT run leaves the
  // values set earlier.
  if (!ComTXT) {
    dfeAuxiliar::ObterTimeZoneConf().Assign(conf.WebServices().TimeZoneConf);
    FNFeW->IdCSRT = conf.RespTec().IdCSRT;
    FNFeW->CSRT = conf.RespTec().CSRT;
  }
  FNFeW->GerarXml();
  // The writer knows whether it wrote a signature: the text is not searched for one.
  GuardarXML(g.ArquivoFormatoXML, FNFeW->AssinaturaGerada());
  // A changed ID makes the stored file name outdated, so it is recalculated within the same
  // folder. A note that has no file name yet stays without one.
  if (!FNomeArq.empty() && idAnterior != FNFe->infNFe.ID)
    FNomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(FNomeArq).parent_path().string());
  // Kept for Validar, which puts the alerts into its error message.
  GuardarAlertas(g.ListaDeAlertas);
}

std::string NotaFiscal::GerarXML() {
  Gerar(false);
  return FXMLOriginal;
}

// Goes through Gerar, so asking for the TXT form also regenerates the stored XML from the model.
std::string NotaFiscal::GerarTXT() {
  Gerar(true);
  return FNFeW->Gerador().ArquivoFormatoTXT;
}

// Clears what the old signature left, regenerates, signs, copies the signature into the model,
// adds the NFC-e supplement and only then stores the text. The order matters: each step uses the
// result of the one before.
void NotaFiscal::Assinar() {
  TMotorNFe& comp = Componente();
  TDFeSSL& ssl = comp.SSL();
  // A handler that signs itself still signs for this issuer: the certificate's CNPJ is checked first.
  ssl.ValidarCNPJCertificado(FNFe->Emit.CNPJCPF);

  // The model must not carry an old signature: the new one is made over a document without it.
  FNFe->signature().Clear();
  // Both addresses belong to the previous signing; left in the model, they would be written into
  // the new text before the new digest exists.
  FNFe->infNFeSupl.qrCode.clear();
  FNFe->infNFeSupl.urlChave.clear();
  // Dropped before signing, so that if a later step throws, no earlier signed document remains to
  // be checked in its place.
  FAssinado.reset();
  // The text just written is already UTF-8 with its declaration (SetXMLOriginal): signed as it stands.
  Gerar(false);
  auto assinado = std::make_unique<TDFeXmlAssinado>(ssl.AssinarDocumento(FXMLOriginal, "NFe", "infNFe"));

  // The model receives the signature values so that the QR code can use DigestValue.
  TSignature& s = FNFe->signature();
  s.URI = assinado->URI;
  s.DigestValue = assinado->DigestValue;
  s.SignatureValue = assinado->SignatureValue;
  s.X509Certificate = assinado->X509Certificate;
  s.Digest = DFeUtil::DigestDaAssinatura(assinado->XML);

  // Must follow the copy above, since the QR code reads the digest from the model, and precede the
  // next line, since it changes the text in assinado.
  if (FNFe->Ide.modelo == 65) AdicionarSuplementoNFCe(*assinado);
  FXMLAssinado = assinado->XML;
  // Both texts are made equal to the signed document, and that equality lets AssinadoParaConferir
  // hand it out for later checks.
  FXMLOriginal = FXMLAssinado;
  FAssinado = std::move(assinado);

  TConfiguracoesNFe& conf = Configuracoes();
  // A signed invoice is written at once unless the configuration keeps only processed ones. A file
  // name already in use is kept, so the signed text goes to the same file.
  if (conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasNFeProcessadas) {
    const std::string nome = FNomeArq.empty() ? CalcularNomeArquivoCompleto() : FNomeArq;
    comp.Gravar(nome, FXMLAssinado, {}, true);
  }
}

// The QR code needs the digest, so it is added after signing. It lies outside the signed
// infNFe: the writer writes the group from the model and it goes in front of the Signature
// element, whose bytes (and those of infNFe) stay exactly as signed.
void NotaFiscal::AdicionarSuplementoNFCe(TDFeXmlAssinado& assinado) {
  TNFe& n = *FNFe;
  TMotorNFe& comp = Componente();
  // A foreign identification takes precedence when it is not blank; otherwise the CNPJ or CPF goes
  // in without its mask. With neither filled in, the text is empty.
  const std::string dest = !qv::text::Apara(n.Dest.idEstrangeiro).empty()
                               ? std::string(qv::text::Apara(n.Dest.idEstrangeiro))
                               : qv::text::SemMascaraDocumento(n.Dest.CNPJCPF);
  n.infNFeSupl.qrCode = comp.GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, qv::text::CaracteresChave(n.infNFe.ID), dest,
                                          n.Ide.dEmi, n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS,
                                          n.signature().DigestValue, n.infNFe.Versao);
  // Layouts below 4.00 leave urlChave empty, as Assinar cleared it before.
  if (n.infNFe.Versao >= 4.0)
    n.infNFeSupl.urlChave = comp.GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao);

  const std::string supl = FNFeW->GerarXmlInfNFeSupl();
  const std::string grupo(qv::text::Apara(supl));
  GuardarAlertas(FNFeW->Gerador().ListaDeAlertas);
  // Stops the signing instead of leaving an NFC-e without the group. Assinar has not stored the
  // signed text at this point, so FXMLAssinado keeps its former value.
  if (grupo.empty()) throw ENFeException("Não foi possível incluir o grupo infNFeSupl na NFC-e assinada");
  Componente().SSL().InserirAntesDaAssinatura(assinado, grupo);
}

// Returns the kept document only if its text is still the one to be checked. After another XML has
// been loaded the texts differ, the result is null, and the callers work from the text.
const TDFeXmlAssinado* NotaFiscal::AssinadoParaConferir() const {
  return FAssinado && FAssinado->XML == XMLParaConferir() ? FAssinado.get() : nullptr;
}

void NotaFiscal::Validar() {
  TMotorNFe& comp = Componente();
  // The schema depends on version, model and state together, so it is worked out from the note
  // itself and not from the configuration.
  const TLayOut layout =
      TMotorNFe::EhAutorizacao(FNFe->infNFe.Versao, FNFe->Ide.modelo, FNFe->Ide.cUF)
          ? TLayOut::LayNfeAutorizacao
          : TLayOut::LayNfeRecepcao;
  std::string msg;
  bool ok = false;
  // The kept document is validated directly when it matches; otherwise the NFe element is cut out
  // of the text, and a text without one fails with its own message.
  if (const TDFeXmlAssinado* assinado = AssinadoParaConferir()) {
    ok = comp.SSL().ValidarAssinado(*assinado, "NFe", comp.GerarNomeArqSchema(layout, FNFe->infNFe.Versao), msg);
  } else if (const std::string nfe = DocumentoCortado(XMLParaConferir()); nfe.empty()) {
    msg = "NFe não encontrada no XML";
  } else {
    ok = comp.SSL().Validar(nfe, comp.GerarNomeArqSchema(layout, FNFe->infNFe.Versao), msg);
  }
  if (ok) return;
  // The short message holds the invoice number and the alerts, the full one adds the schema
  // errors. Both are stored, and ExibirErroSchema only decides which one the exception carries.
  FErroValidacao = "Falha na validação dos dados da nota: " + std::to_string(FNFe->Ide.nNF) + "\r\n" + FAlertas;
  FErroValidacaoCompleto = FErroValidacao + "\r\n" + msg;
  throw ENFeException(Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

// Chooses its source as Validar does, but reports failure by returning false and filling
// FErroValidacao, so the caller has to test the result.
bool NotaFiscal::VerificarAssinatura() {
  std::string msg;
  bool ok = false;
  if (const TDFeXmlAssinado* assinado = AssinadoParaConferir())
    ok = Componente().SSL().VerificarAssinado(*assinado, msg, "infNFe");
  else if (const std::string nfe = DocumentoCortado(XMLParaConferir()); nfe.empty())
    msg = "NFe não encontrada no XML";
  else
    ok = Componente().SSL().VerificarAssinatura(nfe, msg, "infNFe");
  if (!ok) FErroValidacao = "Falha na validação da assinatura da nota: " + std::to_string(FNFe->Ide.nNF) + "\r\n" + msg;
  return ok;
}

// The note as it would go, checked by the authority's published rules with what the configuration says
// of the authority it goes to: its state, environment and issue form.
bool NotaFiscal::ValidarRegrasdeNegocios() {
  // Existing text is checked as it stands; it is generated only when there is none, so edits made
  // to the model since then are not seen by the rules.
  if (XMLParaConferir().empty()) Gerar(false);
  TConfiguracoesNFe& conf = Configuracoes();
  dfe::regras::Contexto ctx;
  ctx.recebimento = static_cast<long long>(std::time(nullptr));
  ctx.uf = conf.WebServices().UFCodigo();
  ctx.siglaUF = conf.WebServices().UF();
  // The enumeration is turned into its code text and then into a number, so a text of "2" gives 2.
  // A text that is not a number gives 0.
  ctx.ambiente = qv::text::LeInteiro<int>(dfeConversao::TpAmbToStr(conf.WebServices().Ambiente)).value_or(0);
  ctx.formaEmissao = qv::text::LeInteiro<int>(dfeConversao::TpEmisToStr(conf.Geral().FormaEmissao)).value_or(0);
  const auto rejeicoes =
      dfe::regras::Confere(dfe::regras::RegrasNFe(), dfe::regras::DocumentoNFe(XMLParaConferir()), ctx);
  // Emptied when no rule rejects the note, so messages from an earlier run do not linger.
  FErroRegrasdeNegocios = rejeicoes.empty() ? std::string{}
                                            : "Erro(s) nas Regras de negócios da nota: " + std::to_string(FNFe->Ide.nNF) +
                                                  "\r\n" + dfe::regras::Linhas(rejeicoes);
  return rejeicoes.empty();
}

// The text goes to the reader as it is: decoding entities first would turn escaped text into
// markup and break (or change) the document.
bool NotaFiscal::LerXML(const std::string& AXML) {
  SetXMLOriginal(AXML);
  // The reader gets the stored text, not the argument, so the model and later checks start from
  // the same characters.
  FNFeR->Leitor().Arquivo = FXMLOriginal;
  FNFeR->LerXml();
  return true;
}

// Fills the model from the INI text, then generates at once so that the XML is available and
// agrees with it.
bool NotaFiscal::LerArqIni(const std::string& AIniString) {
  iniNFe::LerIni(*FNFe, AIniString, Componente());
  Gerar(false);
  return true;
}

std::string NotaFiscal::GerarNFeIni() { return iniNFe::GerarIni(*FNFe, Componente().GetNomeModeloDFe()); }

// The date decides the folder: the issue date when EmissaoPathNFe is on, otherwise today's. With
// it on, saving an old invoice again leads to its original period.
std::string NotaFiscal::PastaPadrao() {
  TConfiguracoesNFe& conf = Configuracoes();
  const dfe::TDateTime data = conf.Arquivos().EmissaoPathNFe ? FNFe->Ide.dEmi : dfe::Agora();
  return conf.Arquivos().GetPathNFe(data, FNFe->Emit.CNPJCPF, FNFe->Emit.IE, FNFe->Ide.modelo);
}

// Writes the stored text if there is one, so a signed invoice keeps its signature. The name is
// remembered in FNomeArq, which Assinar reuses and Gerar adjusts when the ID changes.
bool NotaFiscal::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
  if (FXMLOriginal.empty()) Gerar(false);
  FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return Componente().Gravar(FNomeArq, FXMLOriginal, {}, true);
}

bool NotaFiscal::GravarTXT(const std::string& NomeArquivo, const std::string& PathArquivo) {
  FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  const std::string txt = GerarTXT();
  // Taken after GerarTXT, because generation may have renamed FNomeArq. Only the extension
  // differs, so a name ending in -nfe.xml gives one ending in -nfe.txt, while FNomeArq itself is
  // not changed.
  const std::string nome = std::filesystem::path(FNomeArq).replace_extension(".txt").string();
  return Componente().Gravar(nome, txt, {}, true);
}

bool NotaFiscal::GravarStream(std::ostream& AStream) {
  if (FXMLOriginal.empty()) Gerar(false);
  AStream << FXMLOriginal;
  return true;
}

namespace detail_notas {
// Completes the name in the error messages: model 65 gives DANFCe, the others DANFe.
std::string NfPrefixoModelo(const TNFe& n) { return n.Ide.modelo == 65 ? "NFCe" : "NFe"; }
}  // namespace detail_notas

void NotaFiscal::Imprimir() {
  INFeDANFE* d = Componente().DANFE();
  if (!d) throw ENFeException("Componente DA" + NfPrefixoModelo(*FNFe) + " não associado.");
  d->ImprimirDANFE(FNFe.get());
}

void NotaFiscal::ImprimirPDF() {
  INFeDANFE* d = Componente().DANFE();
  if (!d) throw ENFeException("Componente DA" + NfPrefixoModelo(*FNFe) + " não associado.");
  d->ImprimirDANFEPDF(FNFe.get());
}

// The stream's address is passed ahead of the model, selecting the overload that writes to the
// stream; the caller keeps ownership of it.
bool NotaFiscal::ImprimirPDF(std::ostream& AStream) {
  INFeDANFE* d = Componente().DANFE();
  if (!d) throw ENFeException("Componente DA" + NfPrefixoModelo(*FNFe) + " não associado.");
  d->ImprimirDANFEPDF(&AStream, FNFe.get());
  return true;
}

void NotaFiscal::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                             const std::vector<std::string>& sMensagem, bool EnviaPDF,
                             const std::vector<std::string>* sCC, const std::vector<std::string>* Anexos,
                             const std::vector<std::string>* sReplyTo) {
  TMotorNFe& comp = Componente();
  if (!comp.MAIL()) throw ENFeException("Componente RIDoViza não associado");
  // Works on a copy, since the PDF may be added below and the caller's list must not change.
  std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>{};
  std::ostringstream fluxo;
  // GravarStream generates the XML when there is none yet, so a note that was only filled in can
  // be mailed too.
  GravarStream(fluxo);
  const std::string xml = fluxo.str();
  // Without a DANFE component the message still goes out, just without the PDF. The file is
  // printed first because its path is read from the component afterwards.
  if (EnviaPDF && comp.DANFE()) {
    comp.DANFE()->ImprimirDANFEPDF(FNFe.get());
    anexos.push_back(comp.DANFE()->ArquivoPDF());
  }
  comp.EnviarEmail(sPara, sAssunto, &sMensagem, sCC, &anexos, &xml, NumID() + std::string(Kind().fileSuffix), sReplyTo,
                   nullptr);
}

int NotaFiscal::cStat() const { return FNFe->procNFe().cStat; }
std::string NotaFiscal::Msg() const { return FNFe->procNFe().xMotivo; }

// Signs on first use, so this call can throw whatever Assinar throws. The reference is to the
// member, whose content changes at the next signing.
const std::string& NotaFiscal::XMLAssinado() {
  if (FXMLAssinado.empty()) Assinar();
  return FXMLAssinado;
}

// ---------------------------------------------------------------------------------------------
// TNotasFiscais

namespace detail_notas {
constexpr const dfe::DfeKind* kKindsNFe[] = {&dfe::NFeKind};
}  // namespace detail_notas

TNotasFiscais::TNotasFiscais(TMotorNFe& AOwner) : DfeDocumentList(detail_notas::kKindsNFe), FMotorNFe(AOwner) {}
TNotasFiscais::~TNotasFiscais() = default;

// Supplies the message for an empty list; its wording follows the configured model, as there is no
// note to ask.
bool TNotasFiscais::VerificarAssinatura(std::string& Erros) {
  return VerificarAssinaturas(
      Erros, std::string("Nenhuma ") + (FMotorNFe.Configuracoes().Geral().ModeloDF() == moNFCe ? "NFCe" : "NFe") +
                 " carregada");
}

// The note joins the list before the INI is read, and its presence there makes the result true;
// trouble while reading can show only as an exception.
bool TNotasFiscais::LoadFromIni(const std::string& AIniString) {
  NotaFiscal& n = Add();
  n.LerArqIni(AIniString);
  return Count() > 0;
}

// Exports the first note alone; an empty list gives an empty string.
std::string TNotasFiscais::GerarIni() { return Count() == 0 ? std::string{} : Items(0).GerarNFeIni(); }

bool TNotasFiscais::GravarTXT(const std::string& APathNomeArquivo) {
  if (Count() == 0) return false;
  std::vector<std::string> linhas;
  // The header carries the number of notes in the list, so two notes give "NOTA FISCAL|2".
  linhas.push_back("NOTA FISCAL|" + std::to_string(Count()));
  for (auto& n : Itens()) {
    const std::string txt = n->GerarTXT();
    if (!txt.empty()) linhas.push_back(txt);
  }
  std::string arquivo = APathNomeArquivo;
  // With no path given, the file goes to the configured folder under a fixed name, so a later
  // export to that folder uses the same name.
  if (arquivo.empty()) {
    std::string pasta = FMotorNFe.Configuracoes().Arquivos().PathSalvar();
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    arquivo = pasta + "NFe.TXT";
  }
  const std::filesystem::path p(arquivo);
  // A bare file name has no parent path, and asking for an empty directory to be created would be
  // an error.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::string texto;
  for (const auto& l : linhas) texto += l + "\r\n";
  // Translates the write error so that callers need to handle only ENFeException.
  try {
    qv::text::GravaArquivo(arquivo, texto);
  } catch (const qv::text::ErroGravacao& e) {
    throw ENFeException(e.what());
  }
  return true;
}

namespace detail_notas {
// Turns a missing component into an exception and returns a reference, so the print methods below
// need no test of their own.
INFeDANFE& NfDANFEObrigatorio(TMotorNFe& c) {
  if (!c.DANFE()) throw ENFeException("Componente DANFE não associado.");
  return *c.DANFE();
}
}  // namespace detail_notas

// The list's print methods pass null where NotaFiscal passes its own model, so no single invoice
// is singled out.
void TNotasFiscais::Imprimir() { NfDANFEObrigatorio(FMotorNFe).ImprimirDANFE(nullptr); }
void TNotasFiscais::ImprimirCancelado() { NfDANFEObrigatorio(FMotorNFe).ImprimirDANFECancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { NfDANFEObrigatorio(FMotorNFe).ImprimirDANFEResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { NfDANFEObrigatorio(FMotorNFe).ImprimirDANFEPDF(nullptr); }
// The stream stays the caller's; its address comes first and null again takes the place of the
// model.
void TNotasFiscais::ImprimirPDF(std::ostream& AStream) {
  NfDANFEObrigatorio(FMotorNFe).ImprimirDANFEPDF(&AStream, nullptr);
}
void TNotasFiscais::ImprimirResumidoPDF() { NfDANFEObrigatorio(FMotorNFe).ImprimirDANFEResumidoPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF(std::ostream& AStream) {
  NfDANFEObrigatorio(FMotorNFe).ImprimirDANFEResumidoPDF(&AStream, nullptr);
}

}  // namespace nfe
