/*
 * Carries a CT-e document from its model to XML text, signature, checks and file, or from loaded
 * XML back to the model. The writer and the reader work on the same model object, which the
 * document owns. FXMLOriginal holds the current text, FXMLAssinado the signed one, and FAssinado
 * the signing result that belongs to those bytes. Generating or loading text drops FAssinado, so
 * the checks use it only while it still matches. Validar raises on failure, whereas the signature
 * and business rule checks return false and leave their text in an error field.
 */
#include "engines/cte/Conhecimentos.h"
#include "platform/text/Inteiro.h"

#include "engines/cte/CTe.h"
#include "engines/cte/CTeR.h"
#include "engines/cte/CTeW.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLXmlSignClass.h"
#include "engines/regras/RegrasNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>

namespace cte {

namespace dc = dfeConversao;

namespace {

// The modal group alone, declaring the CT-e namespace, as its own schema expects it.
std::string ModalIsolado(const std::string& xml, TSchemaCTe schema) {
  // Links a modal schema to the element inside infModal that it describes; a new modal needs its
  // pair here to be cut out on its own.
  static constexpr std::pair<TSchemaCTe, const char*> kTags[] = {
      {schcteModalRodoviario, "rodo"}, {schcteModalRodoviarioOS, "rodoOS"}, {schcteModalAereo, "aereo"},
      {schcteModalAquaviario, "aquav"}, {schcteModalDutoviario, "duto"},   {schcteModalFerroviario, "ferrov"},
      {schcteMultiModal, "multimodal"}};
  const std::size_t ini = xml.find("<infModal");
  const std::size_t fim = ini == std::string::npos ? ini : xml.find("</infModal>", ini);
  // Without a complete infModal group the result is an empty text.
  if (fim == std::string::npos) return {};
  const std::string modal = xml.substr(ini, fim - ini);
  for (const auto& [s, tag] : kTags) {
    if (s != schema) continue;
    const std::string abre = std::string("<") + tag + ">", fecha = std::string("</") + tag + ">";
    const std::size_t a = modal.find(abre), f = modal.find(fecha);
    if (a == std::string::npos || f == std::string::npos) break;
    // The cut element loses the default namespace it inherited from the document root, so the
    // opening tag is rebuilt with xmlns: <rodo>x</rodo> becomes <rodo xmlns="...">x</rodo> after
    // the XML declaration.
    return std::string(qv::text::kDeclaracaoXml) + "<" + tag + " xmlns=\"" + std::string(dfe::CTeKind.namespaceUri) +
           "\">" + std::string(qv::text::Apara(modal.substr(a + abre.size(), f - a - abre.size()))) + fecha;
  }
  return std::string(qv::text::kDeclaracaoXml) + modal;
}

}  // namespace

// The writer and the reader are built over *FCTe, so FCTe must stay declared before them in the
// class: members are initialised in declaration order, whatever the order of this list.
Conhecimento::Conhecimento(TConhecimentos& Collection)
    : FColecao(Collection),
      FCTe(std::make_unique<TCTe>()),
      FCTeW(std::make_unique<TCTeW>(*FCTe)),
      FCTeR(std::make_unique<TCTeR>(*FCTe)) {
  TCTe& c = *FCTe;
  c.ide.tpCTe = tcNormal;
  c.ide.verProc = "MotorCTe";
  c.ide.indGlobalizado = dc::tiNao;
  c.infCTeNorm.infCteSub.indAlteraToma = dc::tiNao;
  TConfiguracoesCTe& conf = Configuracoes();
  // Model, version, environment and emission form are copied from the configuration as the
  // document is created, whereas GerarXML reads its writer options afresh on every call.
  c.ide.modelo = conf.Geral().ModeloDFCodigo();
  c.infCTe.versao = VersaoCTeToDbl(conf.Geral().VersaoDF());
  c.ide.tpAmb = conf.WebServices().Ambiente;
  c.ide.tpEmis = conf.Geral().FormaEmissao;
}

Conhecimento::~Conhecimento() = default;

TMotorCTe& Conhecimento::Componente() const { return FColecao.MotorCTe(); }
TConfiguracoesCTe& Conhecimento::Configuracoes() const { return Componente().Configuracoes(); }

const dfe::DfeKind& Conhecimento::Kind() const {
  const dfe::DfeKind* k = dfe::DfeKindOfModel(FCTe->ide.modelo);
  // An unknown model, or one of another document family, counts as a plain CT-e. Model 55 (NF-e)
  // ends as CTeKind whether the lookup finds nothing or finds a kind with another namespace.
  return k && k->namespaceUri == dfe::CTeKind.namespaceUri ? *k : dfe::CTeKind;
}

void Conhecimento::AssumirKind(const dfe::DfeKind& kind) { FCTe->ide.modelo = kind.modelCode; }

std::string Conhecimento::IdDocumento() const { return FCTe->infCTe.Id; }
int Conhecimento::cStat() const { return FCTe->procCTe.cStat; }
std::string Conhecimento::Msg() const { return FCTe->procCTe.xMotivo; }
void Conhecimento::Falhar(const std::string& mensagem) const { throw ECTeException(mensagem); }

std::string Conhecimento::GerarXML() {
  TConfiguracoesCTe& conf = Configuracoes();
  // Kept before writing, because GerarXml may give the document a new key and the file name below
  // depends on that change.
  const std::string idAnterior = FCTe->infCTe.Id;
  TGerador& g = FCTeW->Gerador();
  g.Opcoes.FormatoAlerta = conf.Geral().FormatoAlerta();
  g.Opcoes.RetirarAcentos = conf.Geral().RetirarAcentos;
  g.Opcoes.RetirarEspacos = conf.Geral().RetirarEspacos;
  g.Opcoes.IdentarXML = conf.Geral().IdentarXML;
  FCTeW->Opcoes().NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
  FCTeW->Opcoes().PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
  dfeAuxiliar::ObterTimeZoneConf().Assign(conf.WebServices().TimeZoneConf);
  FCTeW->IdCSRT = conf.RespTec().IdCSRT;
  FCTeW->CSRT = conf.RespTec().CSRT;
  FCTeW->GerarXml();
  GuardarXML(g.ArquivoFormatoXML, FCTeW->AssinaturaGerada());
  // The earlier signing result describes the old text, so it must not outlive the new one.
  FAssinado.reset();
  // A file name already chosen follows the new key but stays in its folder; a document not yet
  // named stays unnamed.
  if (!FNomeArq.empty() && idAnterior != FCTe->infCTe.Id)
    FNomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(FNomeArq).parent_path().string());
  GuardarAlertas(g.ListaDeAlertas);
  return FXMLOriginal;
}

void Conhecimento::Assinar() {
  TMotorCTe& comp = Componente();
  // The certificate check comes before the model is touched, so a refusal there leaves the old
  // signature and QR code in place.
  TDFeSSL& ssl = comp.SSL();
  // A handler that signs itself still signs for this issuer: the certificate's CNPJ is checked first.
  ssl.ValidarCNPJCertificado(FCTe->emit.CNPJ);

  TCTe& c = *FCTe;
  // The old signature and QR code are cleared first, then the key is calculated, the QR code built
  // from it, and the XML generated with the code inside. Generating earlier would sign a text
  // without its QR code.
  c.signature.Clear();
  c.infCTeSupl.qrCodCTe.clear();
  FCTeW->CalcularChave();  // the QR code needs only the key
  c.infCTeSupl.qrCodCTe = comp.GetURLQRCode(c.ide.cUF, c.ide.tpAmb, c.ide.tpEmis, c.infCTe.Id, c.infCTe.versao);
  GerarXML();
  const dfe::DfeKind& kind = Kind();
  auto assinado = std::make_unique<dfe::TDFeXmlAssinado>(
      ssl.AssinarDocumento(FXMLOriginal, std::string(kind.docTag), std::string(kind.infTag)));
  // The signature values are copied back into the model, so that it agrees with the signed text
  // without reading that text again.
  c.signature.URI = assinado->URI;
  c.signature.DigestValue = assinado->DigestValue;
  c.signature.SignatureValue = assinado->SignatureValue;
  c.signature.X509Certificate = assinado->X509Certificate;
  c.signature.Digest = DFeUtil::DigestDaAssinatura(assinado->XML);
  FXMLAssinado = assinado->XML;
  // Both texts now hold the same signed bytes, so GravarXML and GravarStream write the signed
  // document.
  FXMLOriginal = FXMLAssinado;
  // Must come after GerarXML, which resets FAssinado.
  FAssinado = std::move(assinado);

  TConfiguracoesCTe& conf = Configuracoes();
  // With SalvarApenasCTeProcessados on, signing writes no file.
  if (conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasCTeProcessados)
    comp.Gravar(FNomeArq.empty() ? CalcularNomeArquivoCompleto() : FNomeArq, FXMLAssinado, {}, true);
}

const dfe::TDFeXmlAssinado* Conhecimento::AssinadoParaConferir() const {
  // The signing result counts only while its bytes equal the text to be checked. On null the
  // callers cut the document out of the text and check that instead.
  return FAssinado && FAssinado->XML == XMLParaConferir() ? FAssinado.get() : nullptr;
}

const std::string& Conhecimento::XMLAssinado() {
  if (FXMLAssinado.empty()) Assinar();
  return FXMLAssinado;
}

void Conhecimento::Validar() {
  TMotorCTe& comp = Componente();
  TCTe& c = *FCTe;
  const std::string& xml = XMLParaConferir();
  const std::string numero = std::to_string(c.ide.nCT);
  // Fills both error texts before raising, so a caller can still read the full one when
  // ExibirErroSchema keeps the schema message out of the exception.
  auto falhar = [&](const std::string& inicio, const std::string& msg) {
    FErroValidacao = inicio + numero + "\r\n" + FAlertas;
    FErroValidacaoCompleto = FErroValidacao + "\r\n" + msg;
    throw ECTeException(Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
  };

  // Only normal and substitute documents have their modal checked: model 57 with whatever modal,
  // model 67 only for road transport that is not the tsTranspValores service, and model 64 not at
  // all.
  const bool comModal = (c.ide.tpCTe == tcNormal || c.ide.tpCTe == tcSubstituto) &&
                        (c.ide.modelo == 57 || (c.ide.modelo == 67 && c.ide.modal == dc::mdRodoviario &&
                                                c.ide.tpServ != tsTranspValores));
  std::string msg;
  if (comModal) {
    const TSchemaCTe schema = TMotorCTe::IdentificaSchemaModal(xml);
    const std::string arquivo = comp.GerarNomeArqSchemaModal(xml, c.infCTe.versao);
    // A missing schema file is reported as a validation failure that names the file, before the
    // validator is called.
    if (!std::filesystem::exists(arquivo))
      falhar("Falha na validação do Modal do Conhecimento: ", "Arquivo de schema não encontrado: " + arquivo);
    if (!comp.SSL().Validar(ModalIsolado(xml, schema), arquivo, msg))
      falhar("Falha na validação do Modal do Conhecimento: ", msg);
  }

  const TLayOutCTe layout = c.ide.modelo == 64   ? LayCTeRecepcaoGTVe
                            : c.ide.modelo == 67 ? LayCTeRecepcaoOS
                                                 : LayCTeRecepcao;
  const std::string arquivo = comp.GerarNomeArqSchema(layout, c.infCTe.versao);
  bool ok = false;
  // Uses the signing result when it still matches the text; otherwise the document element is cut
  // out, so that a surrounding envelope is not held against this schema. If no element is found,
  // ok stays false and the message names the missing tag.
  if (const dfe::TDFeXmlAssinado* assinado = AssinadoParaConferir()) {
    ok = comp.SSL().ValidarAssinado(*assinado, std::string(Kind().docTag), arquivo, msg);
  } else if (const std::string doc = DocumentoCortado(xml); doc.empty()) {
    msg = std::string(Kind().docTag) + " não encontrada no XML";
  } else {
    ok = comp.SSL().Validar(doc, arquivo, msg);
  }
  if (!ok) falhar("Falha na validação dos dados do Conhecimento: ", msg);
}

void Conhecimento::ConfereProcessado() {
  std::string versao = FCTe->procCTe.Versao;
  // The protocol's version picks the schema; without one, the document's own version is written
  // with two decimals, as schema names have it: 4 becomes "4.00".
  if (versao.empty()) {
    char v[16];
    std::snprintf(v, sizeof v, "%.2f", FCTe->infCTe.versao);
    versao = v;
  }
  dfe::ConfereProcessado(Componente(), *this, versao);
}

// A signature that does not hold is reported by the result and FErroValidacao, not raised. A
// document without signed text is signed first, and an exception from that step reaches the
// caller.
bool Conhecimento::VerificarAssinatura() {
  if (FXMLAssinado.empty()) Assinar();
  std::string msg;
  bool ok = false;
  if (const dfe::TDFeXmlAssinado* assinado = AssinadoParaConferir())
    ok = Componente().SSL().VerificarAssinado(*assinado, msg, "infCte");
  else if (const std::string doc = DocumentoCortado(XMLParaConferir()); doc.empty())
    msg = std::string(Kind().docTag) + " não encontrada no XML";
  else
    ok = Componente().SSL().VerificarAssinatura(doc, msg, "infCte");
  if (!ok)
    FErroValidacao = "Falha na validação da assinatura do Conhecimento: " + std::to_string(FCTe->ide.nCT) + "\r\n" + msg;
  return ok;
}

// The document as it would go, checked by the authority's published rules with what the configuration
// says of the authority it goes to.
bool Conhecimento::ValidarRegrasdeNegocios() {
  if (XMLParaConferir().empty()) GerarXML();
  TConfiguracoesCTe& conf = Configuracoes();
  dfe::regras::Contexto ctx;
  // Receipt time is the moment of this call, so a rule that depends on dates can judge the same
  // document differently on another day.
  ctx.recebimento = static_cast<long long>(std::time(nullptr));
  ctx.uf = conf.WebServices().UFCodigo();
  ctx.siglaUF = conf.WebServices().UF();
  ctx.ambiente = qv::text::LeInteiro<int>(dfeConversao::TpAmbToStr(conf.WebServices().Ambiente)).value_or(0);
  const auto rejeicoes =
      dfe::regras::Confere(dfe::regras::RegrasCTe(), dfe::regras::DocumentoCTe(XMLParaConferir()), ctx);
  // A check without rejections empties the error text left by an earlier one.
  FErroRegrasdeNegocios = rejeicoes.empty() ? std::string{}
                                            : "Erro(s) nas Regras de negócios do Conhecimento: " +
                                                  std::to_string(FCTe->ide.nCT) + "\r\n" + dfe::regras::Linhas(rejeicoes);
  return rejeicoes.empty();
}

// The text goes to the reader as it is: decoding entities first would turn "&lt;BR&gt;" into markup.
bool Conhecimento::LerXML(const std::string& AXML) {
  SetXMLOriginal(AXML);
  FAssinado.reset();
  // The reader gets the stored text, not the argument, so the model is filled from the same text
  // that is later checked or saved.
  FCTeR->Arquivo = FXMLOriginal;
  FCTeR->LerXml();
  return true;
}

std::string Conhecimento::PastaPadrao() {
  TConfiguracoesCTe& conf = Configuracoes();
  // With EmissaoPathCTe the folder follows the issue date, so saving on a later day leads to the
  // same place; otherwise it follows the current date.
  const dfe::TDateTime data = conf.Arquivos().EmissaoPathCTe ? FCTe->ide.dhEmi : dfe::Agora();
  return conf.Arquivos().GetPathCTe(data, FCTe->emit.CNPJ, FCTe->emit.IE, 0);
}

bool Conhecimento::GravarXML(const std::string& NomeArquivo, const std::string& PathArquivo) {
  // The text is generated before the name is worked out, because generating can change the key.
  if (FXMLOriginal.empty()) GerarXML();
  // The name is remembered: a later Assinar writes to this same file, and GerarXML keeps its
  // folder if the key changes.
  FNomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return Componente().Gravar(FNomeArq, FXMLOriginal, {}, true);
}

bool Conhecimento::GravarStream(std::ostream& AStream) {
  if (FXMLOriginal.empty()) GerarXML();
  AStream << FXMLOriginal;
  return true;
}

namespace {
// The kinds a list accepts. The array has static storage, so it outlives the lists built on it.
constexpr const dfe::DfeKind* kKindsCTe[] = {&dfe::CTeKind, &dfe::CTeOSKind, &dfe::GTVeKind};
}  // namespace

TConhecimentos::TConhecimentos(TMotorCTe& AOwner) : DfeDocumentList(kKindsCTe), FMotorCTe(AOwner) {}
TConhecimentos::~TConhecimentos() = default;

bool TConhecimentos::VerificarAssinatura(std::string& Erros) {
  return VerificarAssinaturas(Erros, "Nenhum CTe carregado");
}

}  // namespace cte
