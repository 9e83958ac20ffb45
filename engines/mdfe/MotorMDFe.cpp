/*
 * Runs the MDF-e operations against the authority: sending, querying, events, cancellation and
 * distribution, plus printing and mailing of events. Most calls follow one path: check what is
 * loaded, set the fields of a service object in WebServices, run Executar, and read the answer
 * from that same object. Manifests, the event batch and the service objects belong to the
 * component and are reused between calls, so inputs must be set again each time. Cancelamento
 * builds on EnviarEvento, filling the shared batch for it one manifest at a time.
 */
#include "engines/mdfe/MotorMDFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeUtil.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/DFeSSLTypes.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/EventoMDFe.h"
#include "engines/mdfe/MDFeException.h"
#include "engines/mdfe/MDFeWebServices.h"
#include "engines/mdfe/Manifestos.h"
#include "platform/text/Documentos.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <sstream>

namespace mdfe {

// The manifest list receives a component still under construction and only keeps the reference.
// The web services are built last, when the manifests and the event batch exist, and by member
// order they are destroyed first.
TMotorMDFe::TMotorMDFe()
    : FManifestos(std::make_unique<TManifestos>(*this)), FEventoMDFe(std::make_unique<TEventoMDFe>()) {
  dfeConversaoMDFe::RegistrarConversorEventoMDFe();
  FWebServices = std::make_unique<TWebServices>(*this);
}

// Placed here because the owned types are only declared in the header.
TMotorMDFe::~TMotorMDFe() = default;

std::unique_ptr<TConfiguracoes> TMotorMDFe::CriarConfiguracoes() {
  auto conf = std::make_unique<TConfiguracoesMDFe>(this);
  // The web service settings take the resource name of the configuration that contains them.
  conf->WebServices().ResourceName = conf->ResourceName;
  return conf;
}

std::string TMotorMDFe::GetNomeModeloDFe() { return std::string(dfe::MDFeKind.modelName); }
std::string TMotorMDFe::GetNameSpaceURI() { return std::string(dfe::MDFeKind.namespaceUri); }

std::string TMotorMDFe::NomeServicoToNomeSchema(const std::string& NomeServico) {
  bool ok = false;
  return SchemaMDFeToStr(LayOutToSchema(ServicoToLayOut(ok, NomeServico)));
}

bool TMotorMDFe::cStatConfirmado(int AValue) const { return dfe::MDFeKind.Confirmed(AValue); }

}  // namespace mdfe

namespace mdfe {

bool TMotorMDFe::Enviar(std::int64_t ALote, bool Imprimir, bool ASincrono) {
  return Enviar(std::to_string(ALote), Imprimir, ASincrono);
}

bool TMotorMDFe::Enviar(const std::string& ALote, bool Imprimir, bool ASincrono) {
  // Earlier answers are dropped before the checks, so a send refused below does not leave an old
  // result to be read as its own.
  WebServices().Enviar.Clear();
  WebServices().Retorno.Clear();
  if (Manifestos().Count() == 0) GerarException("ERRO: Nenhum MDF-e adicionado ao Lote");
  // A count equal to the limit passes; one more is refused before anything is signed.
  if (Manifestos().Count() > dfe::MDFeKind.maxDocsSync)
    GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de " + std::to_string(dfe::MDFeKind.maxDocsSync) +
                   " MDF-e) excedido. Quantidade atual: " + std::to_string(Manifestos().Count()));
  ConferirAmbiente(*this);
  // Signing and validation finish for the whole list before the send. Both throw on failure, so
  // one invalid manifest means nothing is transmitted.
  for (int i = 0; i < Manifestos().Count(); ++i) {
    // Saved by the answer, not before it: a refused manifest must leave no file behind.
    Manifestos()[i].Assinar(false);
    Manifestos()[i].Validar();
  }
  const bool ok = WebServices().Envia(ALote, ASincrono);
  // Each manifest's own state decides whether it prints, not the overall result of the send.
  if (Imprimir && FDAMDFE)
    for (int i = 0; i < Manifestos().Count(); ++i)
      if (Manifestos()[i].Confirmado()) FDAMDFE->ImprimirDAMDFE(&Manifestos()[i].MDFe());
  return ok;
}

IMDFeDAMDFE& TMotorMDFe::DAMDFEAssociado() {
  // Turns a missing printout into an exception, so the event prints can use the reference without
  // a test of their own.
  if (!FDAMDFE) throw EMDFeException("Componente DAMDFE não associado.");
  return *FDAMDFE;
}

void TMotorMDFe::ImprimirEvento() { DAMDFEAssociado().ImprimirEVENTO(nullptr); }
void TMotorMDFe::ImprimirEventoPDF() { DAMDFEAssociado().ImprimirEVENTOPDF(nullptr); }

bool TMotorMDFe::GravarStream(std::ostream& AStream) {
  TEventoMDFe& lote = EventoMDFe();
  // The authority's registered event is what the recipient can check; the batch only before it.
  std::string xml = lote.Evento.Count() > 0 ? lote.Evento[0].RetInfEvento.XML : std::string();
  if (xml.empty()) {
    // A batch already written is given out as it stands; it is generated here only when there is
    // no text yet.
    if (lote.Gerador().ArquivoFormatoXML.empty()) lote.GerarXML();
    xml = lote.Gerador().ArquivoFormatoXML;
  }
  AStream << xml;
  return true;
}

void TMotorMDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                            const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                            const std::vector<std::string>* Anexos, const std::string* StreamNFe,
                            const std::string& NomeArq, const std::vector<std::string>* sReplyTo,
                            const std::vector<std::string>* sBCC) {
  SetStatus(stMDFeEmail);
  try {
    TMotorDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
  } catch (...) {
    SetStatus(stMDFeIdle);
    throw;
  }
  SetStatus(stMDFeIdle);
}

void TMotorMDFe::EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                                  const std::vector<std::string>* sMensagem, const std::vector<std::string>* sCC,
                                  const std::vector<std::string>* Anexos, const std::vector<std::string>* sReplyTo) {
  // The caller's list is const and may be null, so the PDF is added to a copy.
  std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>{};
  std::ostringstream xml;
  GravarStream(xml);
  // Must come before ArquivoPDF, which names the last PDF made. It also raises when no printout is
  // linked, so FDAMDFE is not null on the next line.
  ImprimirEventoPDF();
  anexos.push_back(FDAMDFE->ArquivoPDF());
  const std::string id = EventoMDFe().Evento.Count() > 0 ? EventoMDFe().Evento[0].InfEvento.Id : std::string();
  const std::string texto = xml.str();
  EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &texto,
              qv::text::CaracteresChave(id) + std::string(dfe::MDFeKind.eventFileSuffix), sReplyTo, nullptr);
}

bool TMotorMDFe::Consultar(const std::string& AChave, bool AExtrairEventos) {
  if (Manifestos().Count() == 0 && AChave.empty()) GerarException("ERRO: Nenhum MDF-e ou Chave Informada!");
  TMDFeConsulta& consulta = WebServices().Consulta;
  // The flag is set on every call because the query object is reused; otherwise the choice of an
  // earlier query would still apply.
  consulta.ExtrairEventos = AExtrairEventos;
  if (!AChave.empty()) {
    // A query by key drops the loaded manifests first, so its answer is not mixed with documents
    // the caller had loaded.
    Manifestos().Clear();
    consulta.SetMDFeChave(AChave);
    consulta.Executar();
    return true;
  }
  // The same query object serves each manifest in turn, so afterwards it holds the answer for the
  // last one. The result of Executar is not passed on: true says the queries ran, and the outcome
  // is read from the objects.
  for (int i = 0; i < Manifestos().Count(); ++i) {
    consulta.SetMDFeChave(Manifestos()[i].NumID());
    consulta.Executar();
  }
  return true;
}

bool TMotorMDFe::EnviarEvento(std::int64_t idLote) {
  TEventoMDFe& lote = EventoMDFe();
  if (lote.Evento.Count() == 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  if (lote.Evento.Count() > dfe::MDFeKind.maxEvents)
    GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de " + std::to_string(dfe::MDFeKind.maxEvents) +
                   ") excedido. Quantidade atual: " + std::to_string(lote.Evento.Count()));
  SetStatus(stMDFeEvento);
  // Only the first event of the batch is completed below.
  auto& e = lote.Evento[0].InfEvento;
  if (e.nSeqEvento == 0) e.nSeqEvento = 1;
  e.tpAmb = Configuracoes().WebServices().Ambiente;
  if (Manifestos().Count() > 0) {
    // Reduced to digits so that it can be compared with NumID.
    const std::string chave = qv::text::SoDigitos(e.chMDFe);
    TManifesto* man = nullptr;
    // Stops at the first match. An empty key matches at once, so an event without a key belongs to
    // the first loaded manifest.
    for (int i = 0; i < Manifestos().Count() && !man; ++i)
      if (chave.empty() || Manifestos()[i].NumID() == chave) man = &Manifestos()[i];
    // The lines below use the manifest found, so they rely on this call not returning.
    if (!man) GerarException("Não existe MDFe com a chave [" + chave + "] carregado");
    if (chave.empty()) e.chMDFe = man->NumID();
    // Only blank fields are filled; a CNPJ or protocol the caller set is kept.
    if (qv::text::Apara(e.CNPJCPF).empty()) e.CNPJCPF = man->MDFe().emit.CNPJCPF;
    if (e.tpEvento == dfeConversao::teCancelamento && qv::text::Apara(e.detEvento.nProt).empty())
      e.detEvento.nProt = man->MDFe().procMDFe.nProt;
  }
  // Reached with the protocol still blank when no manifest is loaded or the loaded one has none.
  // The query needs the event's key, which is why the key is settled above.
  if (e.tpEvento == dfeConversao::teCancelamento && qv::text::Apara(e.detEvento.nProt).empty()) {
    TMDFeConsulta& consulta = WebServices().Consulta;
    consulta.SetMDFeChave(e.chMDFe);
    if (!consulta.Executar()) GerarException(consulta.Msg);
    e.detEvento.nProt = consulta.Protocolo;
  }
  TMDFeEnvEvento& envio = WebServices().EnvEvento;
  envio.idLote = idLote;
  const bool ok = envio.Executar();
  // Idle is restored before the refusal is raised, so the caller who catches it does not find the
  // component busy.
  SetStatus(stMDFeIdle);
  if (!ok) GerarException(envio.Msg);
  return ok;
}

bool TMotorMDFe::Cancelamento(const std::string& AJustificativa, std::int64_t ALote) {
  if (Manifestos().Count() == 0) GerarException("ERRO: Nenhum MDF-e Informado!");
  for (int i = 0; i < Manifestos().Count(); ++i) {
    TManifesto& man = Manifestos()[i];
    TMDFeConsulta& consulta = WebServices().Consulta;
    // The query comes first because its answer supplies both the key and the protocol for the
    // event.
    consulta.SetMDFeChave(man.NumID());
    if (!consulta.Executar()) GerarException(consulta.Msg);
    TEventoMDFe& lote = EventoMDFe();
    // The batch is emptied for each manifest, so every cancellation goes alone as Evento[0].
    // Events the caller had placed there are lost.
    lote.Evento.Clear();
    auto& e = lote.Evento.New().InfEvento;
    e.CNPJCPF = man.MDFe().emit.CNPJCPF;
    // The state is taken from the access key itself, not from the configuration.
    e.SetcOrgao(DFeUtil::ExtrairUFChaveAcesso(consulta.MDFeChave()));
    e.dhEvento = dfe::Agora();
    e.tpEvento = dfeConversao::teCancelamento;
    e.chMDFe = consulta.MDFeChave();
    // With the protocol filled here, EnviarEvento has no need to query for it again.
    e.detEvento.nProt = consulta.Protocolo;
    e.detEvento.xJust = AJustificativa;
    try {
      EnviarEvento(ALote);
    } catch (const std::exception& erro) {
      // The cause stays; the authority's reason follows it when it gave one.
      const std::string motivo = lote.Evento[0].RetInfEvento.xMotivo;
      std::string texto = erro.what();
      // The reason is added only when the message lacks it: "Timeout" with reason "X" becomes
      // "Timeout\r\nX", while "Refused: X" stays as it is.
      if (!motivo.empty() && texto.find(motivo) == std::string::npos) texto += "\r\n" + motivo;
      // The first failure ends the loop: manifests before it have already been cancelled, and
      // those after it are not tried.
      throw EMDFeException(texto);
    }
  }
  return true;
}

TMDFeConsultaMDFeNaoEnc& TMotorMDFe::ConsultarMDFeNaoEnc(const std::string& ACNPJCPF) {
  WebServices().ConsultaMDFeNaoEnc(ACNPJCPF);
  // The reference points to an object owned by the component; it must not outlive it.
  return WebServices().ConsMDFeNaoEnc;
}

bool TMotorMDFe::ExecutarDistribuicaoDFe(const std::string& ACNPJCPF, const std::string& AultNSU,
                                        const std::string& ANSU) {
  TDistribuicaoDFe& dist = WebServices().DistribuicaoDFe;
  // All the search fields are set, even the empty ones, because the object is reused and a value
  // from an earlier call would change what is asked for.
  dist.CNPJCPF = ACNPJCPF;
  dist.ultNSU = AultNSU;
  dist.NSU = ANSU;
  dist.chMDFe.clear();
  const bool ok = dist.Executar();
  if (!ok) GerarException(dist.Msg);
  return ok;
}

bool TMotorMDFe::DistribuicaoDFePorUltNSU(const std::string& ACNPJCPF, const std::string& AultNSU) {
  // The NSU left empty tells the two searches apart: this one gives the last NSU received,
  // DistribuicaoDFePorNSU gives a single one.
  return ExecutarDistribuicaoDFe(ACNPJCPF, AultNSU, {});
}

bool TMotorMDFe::DistribuicaoDFePorNSU(const std::string& ACNPJCPF, const std::string& ANSU) {
  return ExecutarDistribuicaoDFe(ACNPJCPF, {}, ANSU);
}

bool TMotorMDFe::DistribuicaoDFePorChaveMDFe(const std::string&, const std::string&) {
  GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
  return false;
}

std::string TMotorMDFe::GetURLConsulta(int CUF, dfeConversao::TpcnTipoAmbiente TipoAmbiente, double) {
  // The address is looked up by the state's letters, so code 35 is searched as SP. The version
  // argument is not used; the lookup is made with 0.
  return LerURLDeParams(GetNomeModeloDFe(), dfeAuxiliar::CodigoParaUF(CUF), TipoAmbiente, "URL-ConsultaMDFe", 0);
}

}  // namespace mdfe
