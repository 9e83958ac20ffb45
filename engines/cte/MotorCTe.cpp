/*
 * Runs the CT-e operations: it checks the loaded documents or events, fills the request objects
 * reached through WebServices() and executes them, raising when a precondition is not met. Those
 * requests see the component through an adapter that puts the loaded documents behind the shared
 * engine's interfaces. The documents, the event batch and the request objects are state that
 * successive calls reuse, so an answer has to be read before the next call of its kind replaces
 * it. Cancelling chains two of the other steps, a situation query for the protocol and then the
 * event sending. Around these calls, the configured model selects schemas and service addresses.
 */
#include "engines/cte/MotorCTe.h"

#include "engines/cte/CTe.h"
#include "engines/cte/CTeWebServices.h"
#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/EventoCTe.h"
#include "engines/cte/RetEventoCTe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/ContingencyKey.h"
#include "engines/core/dfe/DfeWebService.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <ostream>

namespace cte {

namespace detail_motorcte {

// Forwards each call to one loaded document and keeps nothing of its own. It holds a reference, so
// it must not outlive the document it wraps.
class ConhecimentoWS : public dfe::IDfeDocumentoWS {
 public:
  explicit ConhecimentoWS(Conhecimento& d) : d_(d) {}
  std::string NumID() override { return d_.NumID(); }
  std::string XMLAssinado() override { return d_.XMLAssinado(); }
  std::string XMLOriginal() override { return d_.XMLOriginal(); }
  void SetXMLOriginal(const std::string& AXML) override { d_.SetXMLOriginal(AXML); }
  bool Processada() override { return d_.Processada(); }
  std::string NomeArq() override { return d_.NomeArq(); }
  std::string CalcularNomeArquivoCompleto() override { return d_.CalcularNomeArquivoCompleto(); }
  void GravarXML(const std::string& NomeArquivoCompleto) override { d_.GravarXML(NomeArquivoCompleto); }
  void GerarXML() override { d_.GerarXML(); }
  std::string DigestValue() override { return d_.CTe().signature.DigestValue; }

 private:
  Conhecimento& d_;
};

// The component, its status and its documents as the shared call frame sees them.
class DonoCTe : public dfe::IDfeWebServicesDono, public dfe::IDfeDocumentosWS {
 public:
  explicit DonoCTe(TMotorCTe& c) : c_(c) {}
  TMotorDFe& Componente() override { return c_; }
  // The shared frame knows statuses only as integers; the number passed must be a value of
  // TStatusMotorCTe, because the cast does not check it.
  void SetStatusServico(int AStatus) override { c_.SetStatus(static_cast<TStatusMotorCTe>(AStatus)); }
  dfe::IDfeDocumentosWS& Documentos() override { return *this; }
  // Rebuilds the wrappers from the current list as well as counting them, so a reference obtained
  // from Item before this call is no longer valid after it.
  std::size_t Count() override {
    itens_.clear();
    for (int i = 0; i < c_.Conhecimentos().Count(); ++i)
      itens_.push_back(std::make_unique<ConhecimentoWS>(c_.Conhecimentos()[i]));
    return itens_.size();
  }
  dfe::IDfeDocumentoWS& Item(std::size_t i) override {
    // Lets Item work without a prior Count: while the wrappers do not match the number of loaded
    // documents they are built first. An index past the end makes at() throw std::out_of_range.
    if (itens_.size() != static_cast<std::size_t>(c_.Conhecimentos().Count())) Count();
    return *itens_.at(i);
  }

 private:
  TMotorCTe& c_;
  std::vector<std::unique_ptr<ConhecimentoWS>> itens_;
};

}  // namespace detail_motorcte

// The list and the adapter receive *this while the component is still being built. The adapter
// only stores the reference; its methods must not run before construction ends.
TMotorCTe::TMotorCTe()
    : FConhecimentos(std::make_unique<TConhecimentos>(*this)),
      FEventoCTe(std::make_unique<TEventoCTe>()),
      FDono(std::make_unique<detail_motorcte::DonoCTe>(*this)) {
  RegistrarConversorEventoCTe();
}

TWebServices& TMotorCTe::WebServices() {
  // Built on first use: its calls read the configuration, which the base builds on demand.
  if (!FWebServices) FWebServices = std::make_unique<TWebServices>(*this);
  return *FWebServices;
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them. Members go in reverse order of declaration: the web services first,
// then the adapter, the events and the documents.
TMotorCTe::~TMotorCTe() = default;

std::unique_ptr<TConfiguracoes> TMotorCTe::CriarConfiguracoes() {
  auto conf = std::make_unique<TConfiguracoesCTe>(this);
  // The web-service settings hold their own copy of the resource name, so it is handed over before
  // the configuration is given to the base.
  conf->WebServices().ResourceName = conf->ResourceName;
  return conf;
}

bool TMotorCTe::cStatConfirmado(int AValue) { return dfe::CTeKind.Confirmed(AValue); }

// Follows the configured model, not the loaded documents. LerServicoDeParams uses the same name to
// look up addresses, so changing the model changes both.
std::string TMotorCTe::GetNomeModeloDFe() { return ModeloCTeToPrefixo(Configuracoes().Geral().ModeloDF()); }
std::string TMotorCTe::GetNameSpaceURI() { return std::string(dfe::CTeKind.namespaceUri); }

std::string TMotorCTe::NomeServicoToNomeSchema(const std::string& NomeServico) {
  bool ok = false;
  // Goes from service name to layout and from layout to schema; a name that matches no layout
  // gives an empty string instead of an exception.
  const TLayOutCTe layout = ServicoToLayOut(ok, NomeServico);
  return ok ? SchemaCTeToStr(LayOutToSchema(layout)) : std::string{};
}

// Recognises a text by searching for its information group, without parsing it. The document group
// is tested first, and its schema comes from the configured model, so a GTV-e text read under the
// CT-e model is reported as schCTe.
TSchemaCTe TMotorCTe::IdentificaSchema(const std::string& AXML) {
  const TModeloCTe modelo = Configuracoes().Geral().ModeloDF();
  const TSchemaCTe doc = modelo == moGTVe ? schGTVe : modelo == moCTeOS ? schCTeOS : schCTe;
  if (AXML.find("<infCte") != std::string::npos) return doc;
  if (AXML.find("<infInut") != std::string::npos) return schInutCTe;
  if (AXML.find("<infEvento") == std::string::npos) return schErro;
  const std::size_t ini = AXML.find("<tpEvento>");
  const std::size_t fim = ini == std::string::npos ? ini : AXML.find("</tpEvento>", ini);
  // Reached with npos both when the opening tag is absent and when it is never closed, so the
  // substr below always has valid bounds.
  if (fim == std::string::npos) return schErro;
  bool ok = false;
  // The opening tag has 10 characters: found at 200 with the closing tag at 216, the value is the
  // 6 characters from 210. Types outside the list end in schErro, even those the conversion knows.
  switch (StrToTpEventoCTe(ok, qv::text::Apara(std::string_view(AXML).substr(ini + 10, fim - ini - 10)))) {
    case dfeConversao::teCCe:
    case dfeConversao::teCancelamento:
    case dfeConversao::teEPEC:
    case dfeConversao::teMultiModal:
    case dfeConversao::tePrestDesacordo:
    case dfeConversao::teGTV:
    case dfeConversao::teComprEntrega:
    case dfeConversao::teCancComprEntrega:
    case dfeConversao::teCancPrestDesacordo: return schEventoCTe;
    default: return schErro;
  }
}

TSchemaCTe TMotorCTe::IdentificaSchemaEvento(const std::string&) { return schErro; }

// ---- Service addresses ----------------------------------------------------------------------

void TMotorCTe::LerServicoDeParams(TLayOutCTe LayOutServico, double& Versao, std::string& URL) {
  // Versao goes in as the configured layout version, the ceiling of the search, and the base
  // overload receives the same variable for its result.
  Versao = VersaoCTeToDbl(Configuracoes().Geral().VersaoDF());
  URL.clear();
  LerServicoDeParams(GetNomeModeloDFe(), LocalDoServico(), Configuracoes().WebServices().Ambiente,
                     LayOutToServico(LayOutServico), Versao, URL);
}

std::string TMotorCTe::GetURLConsulta(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente, double) {
  return LerURLDeParams("CTe", dfeAuxiliar::CodigoParaUF(CUF), TipoAmbiente, "URL-ConsultaCTe", 0);
}

std::string TMotorCTe::GerarChaveContingencia(const TCTe& FCTe) {
  // The taker: the CT-e OS names it; otherwise the "other" taker, or the party ide.toma03 names.
  std::string documento;
  // Each branch below sets the address together with the document, so the pointer is never null
  // when it is read after them.
  const TEndereco* ender = nullptr;
  if (FCTe.ide.modelo == 67) {
    documento = FCTe.toma.CNPJCPF;
    ender = &FCTe.toma.enderToma;
  } else if (!FCTe.ide.toma4.CNPJCPF.empty()) {
    documento = FCTe.ide.toma4.CNPJCPF;
    ender = &FCTe.ide.toma4.enderToma;
  } else {
    switch (FCTe.ide.toma03.Toma) {
      case tmExpedidor: documento = FCTe.exped.CNPJCPF; ender = &FCTe.exped.enderExped; break;
      case tmRecebedor: documento = FCTe.receb.CNPJCPF; ender = &FCTe.receb.enderReceb; break;
      case tmDestinatario: documento = FCTe.dest.CNPJCPF; ender = &FCTe.dest.enderDest; break;
      // Covers the sender and also any value not listed above, which keeps the address set in
      // every case.
      default: documento = FCTe.rem.CNPJCPF; ender = &FCTe.rem.enderReme; break;
    }
  }
  dfe::ContingencyKeyParts p;
  p.abroad = ender->UF == "EX";
  p.cMun = ender->cMun;
  p.emissionDigit = dfe::CTeKind.ContingencyDigit(FCTe.ide.tpEmis);
  p.document = documento;
  p.value = FCTe.vPrest.vTPrest;
  // Only whether each tax is zero matters, not its amount: vICMS of 12.50 with vICMSOutraUF of 0
  // gives ownTax true and otherTax false.
  p.ownTax = !(FCTe.imp.ICMS.ICMS00.vICMS == 0);
  p.otherTax = !(FCTe.imp.ICMS.ICMSOutraUF.vICMSOutraUF == 0);
  // Only the day of the month enters the key: an emission on 17 March gives 17.
  p.day = dfe::DecodeDateTime(FCTe.ide.dhEmi).dia;
  const std::string chave = dfe::ContingencyKey(p);
  // An empty key is how the builder reports a taker document it cannot use; it becomes an
  // exception here so that no caller prints a blank key.
  if (chave.empty()) GerarException("Documento do tomador inválido para a chave de contingência: " + documento);
  return chave;
}

// ---- Calls ------------------------------------------------------------------------------------

bool TMotorCTe::Enviar(const std::string& ALote, bool Imprimir, bool ASincrono) {
  // Both answers are emptied before any check, so a send refused below does not leave the result
  // of an earlier one to be read as its own.
  WebServices().Enviar().Clear();
  WebServices().Retorno().Clear();
  const int n = Conhecimentos().Count();
  if (n == 0) GerarException("ERRO: Nenhum CT-e adicionado ao Lote");
  // Layout 4.00 sends one document at a time whatever the caller asks.
  const bool sincrono = ASincrono || Configuracoes().Geral().VersaoDF() == ve400;
  // The limit follows the effective mode: with 3 documents and ASincrono false, layout 3.00 is
  // checked against maxDocsAsync and layout 4.00 against maxDocsSync.
  if (sincrono && n > dfe::CTeKind.maxDocsSync)
    GerarException("ERRO: Conjunto de CT-e transmitidos (máximo de " + std::to_string(dfe::CTeKind.maxDocsSync) +
                   " CT-e) excedido. Quantidade atual: " + std::to_string(n));
  if (!sincrono && n > dfe::CTeKind.maxDocsAsync)
    GerarException("ERRO: Conjunto de CT-e transmitidos (máximo de " + std::to_string(dfe::CTeKind.maxDocsAsync) +
                   " CT-e) excedido. Quantidade atual: " + std::to_string(n));
  // Every document is signed and validated before the first transmission, so an exception from one
  // of them stops the whole send. Signing comes first because the signature is part of the
  // document being validated.
  for (int i = 0; i < n; ++i) {
    Conhecimentos()[i].Assinar();
    Conhecimentos()[i].Validar();
  }
  const bool ok = Configuracoes().Geral().ModeloDF() == moCTeOS ? WebServices().EnviaOS(ALote)
                                                                 : WebServices().Envia(ALote, ASincrono);
  (void)Imprimir;  // the DACTE is linked by the printouts; nothing is printed from the engine here
  return ok;
}

bool TMotorCTe::Consultar(const std::string& AChave, bool AExtrairEventos) {
  if (Conhecimentos().Count() == 0 && AChave.empty()) GerarException("ERRO: Nenhum CT-e ou Chave Informada!");
  TCTeConsulta& c = WebServices().Consulta();
  if (!AChave.empty()) {
    // A key given by the caller takes precedence and discards the loaded documents. Anything still
    // needed from them must be saved before the call.
    Conhecimentos().Clear();
    c.SetCTeChave(AChave);
    c.ExtrairEventos = AExtrairEventos;
    c.Executar();
    return true;
  }
  // All queries share one request object, so after the loop Consulta() holds the situation of the
  // last document only.
  for (int i = 0; i < Conhecimentos().Count(); ++i) {
    c.SetCTeChave(Conhecimentos()[i].NumID());
    c.ExtrairEventos = AExtrairEventos;
    c.Executar();
  }
  return true;
}

// Works through the documents one by one and stops at the first failure; cancellations already
// sent for earlier documents stand.
bool TMotorCTe::Cancelamento(const std::string& AJustificativa, std::int64_t ALote) {
  if (Conhecimentos().Count() == 0) GerarException("ERRO: Nenhum CT-e Informado!");
  for (int i = 0; i < Conhecimentos().Count(); ++i) {
    Conhecimento& doc = Conhecimentos()[i];
    TCTeConsulta& c = WebServices().Consulta();
    c.SetCTeChave(doc.NumID());
    if (!c.Executar()) throw ECTeException(c.Msg);
    TEventoCTe& lote = EventoCTe();
    // The batch is emptied for each document, so events the caller had added are lost and each
    // EnviarEvento below sends exactly one.
    lote.Evento.Clear();
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.CNPJ = doc.CTe().emit.CNPJ;
    // The receiving body is the state encoded in the key, not the configured one.
    e.SetcOrgao(DFeUtil::ExtrairUFChaveAcesso(c.CTeChave()));
    e.dhEvento = dfe::Agora();
    e.tpEvento = dfeConversao::teCancelamento;
    e.chCTe = c.CTeChave();
    e.detEvento.nProt = c.Protocolo;
    e.detEvento.xJust = AJustificativa;
    try {
      EnviarEvento(ALote);
    } catch (const std::exception& erro) {
      // The cause stays; the authority's reason follows it when it gave one.
      const std::string motivo = WebServices().EnvEvento().EventoRetorno().xMotivo;
      std::string texto = erro.what();
      // The reason is appended only when the message does not already contain it, which avoids
      // printing it twice.
      if (!motivo.empty() && texto.find(motivo) == std::string::npos) texto += "\r\n" + motivo;
      throw ECTeException(texto);
    }
  }
  return true;
}

// Completes the events from the loaded documents and then sends them. Without loaded documents
// only the sequence number and the environment are filled in, and the caller must supply the rest.
bool TMotorCTe::EnviarEvento(std::int64_t idLote) {
  TEventoCTe& lote = EventoCTe();
  const int n = lote.Evento.Count();
  if (n == 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (n > kMaxEventos)
    GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de " + std::to_string(kMaxEventos) +
                   ") excedido. Quantidade atual: " + std::to_string(n));
  TCTeEnvEvento& envio = WebServices().EnvEvento();
  envio.idLote = idLote;
  for (int i = 0; i < n; ++i) {
    TInfEvento& e = lote.Evento[i].InfEvento;
    // Zero means not informed and becomes the first sequence number; a number set by the caller is
    // kept.
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    e.tpAmb = Configuracoes().WebServices().Ambiente;
    if (Conhecimentos().Count() == 0) continue;
    const std::string chave = qv::text::SoDigitos(e.chCTe);
    Conhecimento* doc = nullptr;
    // An event without a key takes the first loaded document; otherwise the digits of its key must
    // equal a document's NumID. No match raises before any event is sent.
    for (int j = 0; j < Conhecimentos().Count() && !doc; ++j)
      if (chave.empty() || Conhecimentos()[j].NumID() == chave) doc = &Conhecimentos()[j];
    if (!doc) GerarException("Não existe CTe com a chave [" + chave + "] carregado");
    if (qv::text::Apara(e.CNPJ).empty()) e.CNPJ = doc->CTe().emit.CNPJ;
    if (chave.empty()) e.chCTe = doc->NumID();
    // The protocol of a cancellation is sought in three places, in order: the event itself, the
    // protocol stored in the document, and a situation query. The query runs only when the first
    // two are empty.
    if (e.tpEvento == dfeConversao::teCancelamento && qv::text::Apara(e.detEvento.nProt).empty()) {
      e.detEvento.nProt = doc->CTe().procCTe.nProt;
      if (e.detEvento.nProt.empty()) {
        TCTeConsulta& c = WebServices().Consulta();
        c.SetCTeChave(e.chCTe);
        if (!c.Executar()) GerarException(c.Msg);
        e.detEvento.nProt = c.Protocolo;
      }
    }
  }
  // One request per event: each gets its own answer and processed event.
  for (int i = 0; i < n; ++i) {
    // Indice tells the request which event of the batch to send. A failure raises at once: if the
    // second of three fails, the first has been sent and the third has not.
    envio.Indice = i;
    if (!envio.Executar()) GerarException(envio.Msg);
  }
  return true;
}

bool TMotorCTe::Inutilizar(const std::string& ACNPJ, const std::string& AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
  // The model comes from the configuration, so it must be set to the kind of document whose
  // numbers are being voided.
  WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                          ANumInicial, ANumFinal);
  return true;
}

bool TMotorCTe::RodaDistribuicao(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                                const std::string& ANSU, const std::string& AchCTe) {
  TDistribuicaoDFe& d = WebServices().DistribuicaoDFe();
  // Every search field is assigned, even when empty, because the request object is reused: an NSU
  // or key left from the previous query would otherwise join this one.
  d.cUFAutor = AcUFAutor;
  d.CNPJCPF = ACNPJCPF;
  d.ultNSU = AultNSU;
  d.NSU = ANSU;
  d.chCTe = AchCTe;
  const bool ok = d.Executar();
  if (!ok) GerarException(d.Msg);
  return ok;
}

bool TMotorCTe::DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                               const std::string& ANSU, const std::string& AchNFe) {
  if (!AchNFe.empty()) {
    GerarException("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e.");
    return false;
  }
  return RodaDistribuicao(AcUFAutor, ACNPJCPF, AultNSU, ANSU, {});
}

// Leaves the single NSU and the key empty, so the last NSU received is the only search position
// passed.
bool TMotorCTe::DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU) {
  return RodaDistribuicao(AcUFAutor, ACNPJCPF, AultNSU, {}, {});
}

bool TMotorCTe::DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU) {
  return RodaDistribuicao(AcUFAutor, ACNPJCPF, {}, ANSU, {});
}

bool TMotorCTe::DistribuicaoDFePorChaveCTe(int, const std::string&, const std::string&) {
  GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
  return false;
}

// ---- Mail ---------------------------------------------------------------------------------------

void TMotorCTe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                           const std::vector<std::string>* Anexos, const std::string* StreamCTe,
                           const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                           const std::vector<std::string>* sBCC) {
  SetStatus(stCTeEmail);
  try {
    TMotorDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamCTe, NomeArq, sReplyTo, sBCC);
  } catch (...) {
    // Back to idle before rethrowing, so a failed mailing does not leave the component shown as
    // busy; the original exception reaches the caller unchanged.
    SetStatus(stCTeIdle);
    throw;
  }
  SetStatus(stCTeIdle);
}

bool TMotorCTe::GravarStream(std::ostream& AStream) {
  TEventoCTe& lote = EventoCTe();
  // Existing XML is written as it stands; events are generated only when it is empty. With neither
  // XML nor events nothing is written, and the result is still true.
  if (lote.XML.empty() && lote.Evento.Count() > 0) {
    lote.GerarXML();
    lote.XML = lote.Gerador().ArquivoFormatoXML;
  }
  AStream << lote.XML;
  return true;
}

}  // namespace cte
