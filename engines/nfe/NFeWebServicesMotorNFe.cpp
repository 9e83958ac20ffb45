// The NF-e component's operations that run the web services, and the bridge that lets the
// services see the component, its container and its event batch.

#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NFeWebServicesMotorNFe.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <exception>
#include <filesystem>
#include <mutex>

namespace nfe {

namespace detail_comp_ws {

// Shows a note of the component through the interface the services know, forwarding each call. It
// only refers to the note and must not be used after the container has dropped it.
class TNotaFiscalWS : public INotaFiscalWS {
 public:
  explicit TNotaFiscalWS(NotaFiscal& n) : FNota(n) {}
  // Lets TNotasFiscaisWS see by address whether this wrapper still belongs to the note at its
  // position.
  NotaFiscal& Nota() { return FNota; }
  TNFe& NFe() override { return FNota.NFe(); }
  std::string NumID() override { return FNota.NumID(); }
  std::string XMLAssinado() override { return FNota.XMLAssinado(); }
  std::string XMLOriginal() override { return FNota.XMLOriginal(); }
  void SetXMLOriginal(const std::string& x) override { FNota.SetXMLOriginal(x); }
  bool Processada() override { return FNota.Processada(); }
  std::string NomeArq() override { return FNota.NomeArq(); }
  std::string CalcularNomeArquivoCompleto() override { return FNota.CalcularNomeArquivoCompleto(); }
  // The note takes file name and folder separately, name first: "/a/b/x.xml" is passed on as
  // "x.xml" and "/a/b".
  void GravarXML(const std::string& completo) override {
    const std::filesystem::path p(completo);
    FNota.GravarXML(p.filename().string(), p.parent_path().string());
  }
  void GerarXML() override { FNota.GerarXML(); }

 private:
  NotaFiscal& FNota;
};

// Wraps the component's container and creates a wrapper for a note when it is first asked for. The
// wrappers are owned here, the notes are not.
class TNotasFiscaisWS : public INotasFiscaisWS {
 public:
  explicit TNotasFiscaisWS(TNotasFiscais& n) : FNotas(n) {}
  std::size_t Count() override { return static_cast<std::size_t>(FNotas.Count()); }
  INotaFiscalWS& Item(std::size_t i) override {
    NotaFiscal& n = FNotas.Items(static_cast<int>(i));
    // The container may have changed since the last call: wrappers follow its current items.
    if (FItens.size() <= i) FItens.resize(i + 1);
    // Compares addresses, not contents. When another note has taken the position, the old wrapper
    // is destroyed, and references to it handed out earlier become invalid. Growing the vector
    // moves only the pointers, so the other wrappers stay where they are.
    if (!FItens[i] || &FItens[i]->Nota() != &n) FItens[i] = std::make_unique<TNotaFiscalWS>(n);
    return *FItens[i];
  }

 private:
  TNotasFiscais& FNotas;
  std::vector<std::unique_ptr<TNotaFiscalWS>> FItens;
};

// Gives the services their way to the component without making them depend on its class. It holds
// a reference, so the component must outlive it.
class TDonoMotorNFe : public INFeWebServicesDono {
 public:
  explicit TDonoMotorNFe(TMotorNFe& c) : FComp(c), FNotas(c.NotasFiscais()) {}
  TMotorDFe& Componente() override { return FComp; }
  TConfiguracoesNFe& ConfiguracoesNFe() override { return FComp.Configuracoes(); }
  void SetStatus(dfeConversaoNFe::TStatusMotorNFe s) override {
    // Two enumerations are converted by bare number, so both must list the same states in the same
    // order. A state added to one needs the same place in the other.
    FComp.SetStatus(static_cast<nfe::TStatusMotorNFe>(static_cast<std::uint8_t>(s)));
  }
  INotasFiscaisWS& NotasFiscais() override { return FNotas; }
  TEventoNFe& EventoNFe() override { return FComp.EventoNFe(); }

 private:
  TMotorNFe& FComp;
  TNotasFiscaisWS FNotas;
};

// Exists so that the bridge can be a base class. Bases are built in the order they are listed and
// before any member, so dono is complete when TWebServices receives it and is destroyed after it.
// As a member it would come too late.
struct TDonoGuardado {
  explicit TDonoGuardado(TMotorNFe& c) : dono(c) {}
  TDonoMotorNFe dono;
};

// The set built for a component: it keeps the bridge it was built on alive as long as itself.
class TWebServicesDoComponente : private TDonoGuardado, public TWebServices {
 public:
  explicit TWebServicesDoComponente(TMotorNFe& c) : TDonoGuardado(c), TWebServices(dono) {}
};

// The operations below get their services through here, because the factory must be registered
// before the component is asked for its set.
TWebServices& Servicos(TMotorNFe& c) {
  RegistrarWebServicesNFe();
  return c.WebServices();
}

}  // namespace detail_comp_ws

using namespace detail_comp_ws;

void RegistrarWebServicesNFe() {
  static std::once_flag feito;
  // Runs the registration once per process, even when several threads arrive together; the others
  // wait until it is done.
  std::call_once(feito, [] {
    TMotorNFe::RegistrarFabricaWebServices(
        [](TMotorNFe& c) -> std::shared_ptr<TWebServices> { return std::make_shared<TWebServicesDoComponente>(c); });
  });
}

bool TMotorNFe::Enviar(std::int64_t ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  return Enviar(std::to_string(ALote), Imprimir, Sincrono, Zipado);
}

// Signs, validates and sends the loaded notes as one batch, then prints the confirmed ones if
// asked to.
bool TMotorNFe::Enviar(const std::string& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  TWebServices& ws = Servicos(*this);
  // Earlier answers are cleared before the checks, so a batch refused below does not leave the
  // previous send's result on show.
  ws.Enviar().Clear();
  ws.Retorno().Clear();
  const int n = NotasFiscais().Count();
  if (n <= 0) GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
  // A batch of exactly the maximum still passes. The same limit applies to synchronous sends.
  if (const int maximo = dfe::NFeKind.maxDocsAsync; n > maximo)
    GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de " + std::to_string(maximo) +
                   " NF-e) excedido. Quantidade atual: " + std::to_string(n));
  // Signing precedes validation because the signature is part of the document that the schema
  // describes.
  NotasFiscais().Assinar();
  NotasFiscais().Validar();
  const bool ok = ws.Envia(ALote, Sincrono, Zipado);
  // Does not depend on ok: a batch that failed as a whole may still hold confirmed notes, and
  // those are printed. Without a printing component the step is skipped.
  if (Imprimir && DANFE())
    for (int i = 0; i < NotasFiscais().Count(); ++i)
      if (NotasFiscais()[i].Confirmada()) DANFE()->ImprimirDANFE(&NotasFiscais()[i].NFe());
  return ok;
}

// Queries one given key, or else every loaded note in turn. The service object is reused, so after
// several notes it holds the last answer only. The outcome of each query is read there, as the
// return value does not reflect it.
bool TMotorNFe::Consultar(const std::string& AChave, bool AExtrairEventos) {
  TWebServices& ws = Servicos(*this);
  if (NotasFiscais().Count() == 0 && AChave.empty())
    GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  if (!AChave.empty()) {
    // A given key takes precedence and empties the container, so notes loaded before are gone
    // afterwards.
    NotasFiscais().Clear();
    ws.Consulta().SetNFeChave(AChave);
    ws.Consulta().ExtrairEventos = AExtrairEventos;
    ws.Consulta().Executar();
  } else {
    for (int i = 0; i < NotasFiscais().Count(); ++i) {
      ws.Consulta().SetNFeChave(NotasFiscais()[i].NumID());
      ws.Consulta().ExtrairEventos = AExtrairEventos;
      ws.Consulta().Executar();
    }
  }
  return true;
}

// Cancels the loaded notes one at a time: query the note, build its event, send it. If one fails
// the loop ends there, and notes cancelled before it stay cancelled.
bool TMotorNFe::Cancelamento(const std::string& AJustificativa, int ALote) {
  TWebServices& ws = Servicos(*this);
  if (NotasFiscais().Count() == 0) GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
  for (int i = 0; i < NotasFiscais().Count(); ++i) {
    TNFeConsulta& c = ws.Consulta();
    c.SetNFeChave(NotasFiscais()[i].NumID());
    // The query comes first because it supplies the protocol that the cancellation has to quote.
    if (!c.Executar()) c.GerarException(c.Msg);
    // The event batch is shared by the whole component. Emptying it on each pass keeps the
    // previous note's event from being sent again.
    EventoNFe().Evento.Clear();
    TInfEvento& e = EventoNFe().Evento.New().InfEvento;
    e.CNPJ = NotasFiscais()[i].NFe().Emit.CNPJCPF;
    const std::string chave = c.NFeChave();
    const std::string uf = chave.substr(0, 2);
    // A key starts with the state's two-digit code, so "3524..." gives 35. A key that is too short
    // or has other characters there gives 0.
    e.SetcOrgao(uf.size() == 2 && qv::text::SoDigitos(uf) == uf ? qv::text::LeInteiro<int>(uf).value_or(0) : 0);
    e.dhEvento = dfe::Agora();
    e.tpEvento = teCancelamento;
    e.chNFe = chave;
    e.detEvento.nProt = c.Protocolo;
    e.detEvento.xJust = AJustificativa;
    try {
      // Environment and a zero sequence number are filled in by EnviarEvento, so they are not set
      // above.
      EnviarEvento(ALote);
    } catch (const std::exception&) {
      // The authority's reason is what the user needs; the original failure stays as its cause.
      std::throw_with_nested(ENFeException(ws.EnvEvento().EventoRetorno().xMotivo));
    }
  }
  return true;
}

// Copies the correction letters into the component's event batch, replacing what it held, and
// sends them the common way. The letters themselves stay unchanged.
bool TMotorNFe::EnviarCartaCorrecao(int idLote) {
  EventoNFe().Evento.Clear();
  for (int i = 0; i < CartaCorrecao().CCe.Evento.Count(); ++i) {
    const TInfEvento& o = CartaCorrecao().CCe.Evento[i].InfEvento;
    TInfEvento& e = EventoNFe().Evento.New().InfEvento;
    e.id = o.id;
    e.SetcOrgao(o.cOrgao());
    e.tpAmb = o.tpAmb;
    e.CNPJ = o.CNPJ;
    e.chNFe = o.chNFe;
    e.dhEvento = o.dhEvento;
    // Set outright rather than copied, so the entries go out as correction letters whatever type
    // they carried.
    e.tpEvento = teCCe;
    e.nSeqEvento = o.nSeqEvento;
    e.versaoEvento = o.versaoEvento;
    e.detEvento.versao = o.detEvento.versao;
    e.detEvento.descEvento = o.detEvento.descEvento;
    e.detEvento.SetxCondUso(o.detEvento.xCondUso());
    e.detEvento.xCorrecao = o.detEvento.xCorrecao;
  }
  return EnviarEvento(idLote);
}

// Completes the events from the loaded notes and sends the batch. A failed send is raised as an
// error rather than returned as false, and Cancelamento's catch block counts on that.
bool TMotorNFe::EnviarEvento(int idLote) {
  TWebServices& ws = Servicos(*this);
  const int n = EventoNFe().Evento.Count();
  VerificarLoteDeEventos(n);
  ws.EnvEvento().idLote = idLote;
  for (int i = 0; i < n; ++i) {
    TInfEvento& e = EventoNFe().Evento[i].InfEvento;
    // Only an unset number becomes 1; a second event of the same type for a note needs its number
    // set by the caller.
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    // The configured environment wins over the one the event brought, including one copied by
    // EnviarCartaCorrecao.
    e.tpAmb = Configuracoes().WebServices().Ambiente;
    // Without loaded notes nothing can be completed, so the events must already carry issuer, key
    // and protocol.
    if (NotasFiscais().Count() > 0) {
      const std::string chave = qv::text::CaracteresChave(e.chNFe);
      NotaFiscal* nota = nullptr;
      if (!chave.empty()) {
        for (int j = 0; j < NotasFiscais().Count() && !nota; ++j)
          if (NotasFiscais()[j].NumID() == chave) nota = &NotasFiscais()[j];
        // An event that names a key must find its note among the loaded ones; only an event
        // without a key falls back to the first note.
        if (!nota) GerarException("Não existe NFe com a chave [" + chave + "] carregada");
      } else {
        nota = &NotasFiscais()[0];
      }
      if (!nota) continue;
      if (qv::text::Apara(e.CNPJ).empty()) e.CNPJ = nota->NFe().Emit.CNPJCPF;
      if (chave.empty()) e.chNFe = nota->NumID();
      // The protocol is looked for in three places, cheapest first: the event, the loaded note's
      // own protocol, and finally a query to the authority. That query uses e.chNFe, which the
      // line above may just have filled.
      if (e.tpEvento == teCancelamento && qv::text::Apara(e.detEvento.nProt).empty()) {
        e.detEvento.nProt = nota->NFe().procNFe().nProt;
        if (qv::text::Apara(e.detEvento.nProt).empty()) {
          TNFeConsulta& c = ws.Consulta();
          c.SetNFeChave(e.chNFe);
          if (!c.Executar()) c.GerarException(c.Msg);
          e.detEvento.nProt = c.Protocolo;
        }
      }
    }
  }
  TNFeEnvEvento& env = ws.EnvEvento();
  if (!env.Executar()) env.GerarException(env.Msg);
  return true;
}

bool TMotorNFe::Inutilizar(const std::string& ACNPJ, std::string AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
  // The model is not a parameter but comes from the configuration, which must match the numbers
  // being voided.
  Servicos(*this).Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie, ANumInicial,
                            ANumFinal);
  return true;
}

bool TMotorNFe::AdministrarCSC(const std::string& ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC,
                              const std::string& ACodigoCSC) {
  TAdministrarCSCNFCe& s = Servicos(*this).AdministrarCSCNFCe();
  s.RaizCNPJ = ARaizCNPJ;
  // Converted by bare number, so both enumerations must keep the same order.
  s.indOP = static_cast<dfeConversao::TpcnIndOperacao>(static_cast<std::uint8_t>(AIndOP));
  s.idCsc = AIdCSC;
  s.codigoCsc = ACodigoCSC;
  const bool ok = s.Executar();
  if (!ok) s.GerarException(s.Msg);
  return ok;
}

// Searches by last number, by single number or by note key; the three methods below each fill one
// and leave the others empty. All fields are assigned on every call, since the service object is
// reused and an old criterion would otherwise remain.
bool TMotorNFe::DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                               const std::string& ANSU, const std::string& AchNFe) {
  TDistribuicaoDFe& s = Servicos(*this).DistribuicaoDFe();
  s.cUFAutor = AcUFAutor;
  s.CNPJCPF = ACNPJCPF;
  s.ultNSU = AultNSU;
  s.NSU = ANSU;
  s.chNFe = AchNFe;
  const bool ok = s.Executar();
  if (!ok) s.GerarException(s.Msg);
  return ok;
}

bool TMotorNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU) {
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, "", "");
}

bool TMotorNFe::DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU) {
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", ANSU, "");
}

bool TMotorNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AchNFe) {
  return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", "", AchNFe);
}

}  // namespace nfe
