/*
 * Sends RPS batches to the EL service inside a session and reads back the notes it issues.
 * Emission opens a session with the CNPJ and password, keeps the returned hash in FPHash, writes
 * it into the batch request and closes the session with it, so the three steps depend on that
 * order. The queries and the cancellation carry no hash, just the CNPJ and the protocol or number
 * they ask about. Replies go through LerRetornoXml, and the service's messages become errors of
 * the response. The batch query also joins each returned note to the loaded RPS it came from and
 * stores the result. The client methods at the end send the finished message as it stands.
 */
#include "nfse/provider/proprio/NFSeProviderEL.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/NFSeW_EL.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using dfe::TXmlNode;
using proprio::FilhoExato;
using proprio::LerRetornoXml;
using proprio::PreencherModelo;
using proprio::TextoFilho;

// An empty or unreadable date gives zero instead of raising, so the remaining fields of the reply
// are still read.
dfe::TDateTime DataHoraIso(const std::string& s) {
  if (s.empty()) return 0;
  try {
    return XmlBase::LerDataHora(s);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// The base's defaults are applied first, so that the values set below replace them. The login
// required here is the CNPJ and WSSenha that Sessao checks before it opens a session.
void TNFSeProviderEL::DefinirPadroes() {
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meLoteAssincrono;
  g.NumMaxRpsEnviar = 5;
  g.DetalharServico = true;
  g.Autenticacao().RequerCertificado = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse = s.CancelarNfse = true;
  g.Particularidades.PermiteTagOutrasInformacoes = g.Particularidades.PermiteMaisDeUmServico = true;
  AplicarNameSpaceMensagens(kNameSpaceEL);
  AplicarSchemaUnico("el-nfse.xsd");
  GetConfigSchemas().Validar = false;
  AplicarCodigosEL(*this);
}

std::unique_ptr<TNFSeWClass> TNFSeProviderEL::NovoEscritorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeW_EL>(*this, aNFSe);
}

namespace {
// EL's returned notes are read back as notes of the engine; the layout reader keeps the number the reply gave.
class TNFSeR_ELNumero : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  // Tells a returned note from an RPS by searching the text for the notasFiscais root, the one
  // MontarXmlNfseRetornada writes. Just the numbers are taken from the document; the other fields
  // of the note stay as they were.
  bool LerXml() override {
    tpXML = Arquivo.find("<notasFiscais") != std::string::npos ? txmlNFSe : txmlRPS;
    dfe::TXmlDocument doc;
    doc.LoadFromXml(Arquivo);
    TXmlNode* nfse = FilhoExato(doc.Root(), "Nfse");
    // With no Nfse element the null node passes through both helpers and the number becomes empty,
    // which is right for an RPS that has no note yet.
    NFSe.Numero = TextoFilho(FilhoExato(nfse, "IdentificacaoNfse"), "Numero");
    TXmlNode* rps = nfse ? nfse : doc.Root();
    // The XML built by MontarXmlNfseRetornada has no IdentificacaoRps under Nfse, so reading it
    // back leaves the RPS number already in the note untouched.
    TXmlNode* id = FilhoExato(rps, "IdentificacaoRps");
    if (id) NFSe.IdentificacaoRps.Numero = TextoFilho(id, "Numero");
    return true;
  }
};
}  // namespace

std::unique_ptr<TNFSeRClass> TNFSeProviderEL::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ELNumero>(*this, aNFSe);
}

// A missing URL raises here, before a client exists. Sessao calls this inside its try block, so
// there it ends as an X999 error in the response.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderEL::NovoClienteWebService(TMetodo aMetodo) {
  const std::string url = proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo());
  return std::make_unique<TNFSeXWebserviceEL>(Componente(), aMetodo, url, "POST", "text/xml");
}

// Digits alone, so a CNPJ configured with its punctuation is sent without it: "12.345.678/0001-95"
// becomes "12345678000195".
std::string TNFSeProviderEL::Cnpj() { return qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ); }

// ---- Session ---------------------------------------------------------------------------------------------

bool TNFSeProviderEL::Sessao(TNFSeWebserviceResponse& Response, TMetodo Metodo, bool Abrindo,
                                 const std::string& NumeroLote) {
  // One routine serves both ends of the session: Abrindo picks the request, the client call and
  // the final status of FPHash. It reports failure through Response.Erros and its result, also
  // when the web service call raises.
  auto& comp = Componente();
  comp.SetStatus(Abrindo ? stNFSeAbrirSessao : stNFSeFecharSessao);
  if (Abrindo) {
    const auto& emitente = Configuracoes().Geral().Emitente;
    // The checks form a chain, so one error is reported at a time, and the request is built once
    // the batch number, CNPJ and password are all there.
    if (NumeroLote.empty()) proprio::ErroMotor(Response, "X111");
    else if (emitente.CNPJ.empty()) proprio::ErroMotor(Response, "X130");
    else if (emitente.WSSenha.empty()) proprio::ErroMotor(Response, "X120");
    else
      Response.ArquivoEnvio = PreencherModelo(
          "<el:autenticarContribuinte xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
          "<senha>%Senha%</senha></el:autenticarContribuinte>",
          {{"Ns", kNameSpaceServicoEL}, {"Cnpj", Cnpj()}, {"Senha", emitente.WSSenha}});
  } else {
    // The closing request identifies the session by FPHash, so the hash must still be held when
    // this runs.
    Response.ArquivoEnvio = PreencherModelo(
        "<el:finalizarSessao xmlns:el=\"%Ns%\"><hashIdentificador>%Hash%</hashIdentificador></el:finalizarSessao>",
        {{"Ns", kNameSpaceServicoEL}, {"Hash", FPHash}});
  }
  // Nothing is sent after a failed check; the status goes back to idle here because the normal end
  // of the routine is not reached.
  if (Response.Erros.Count() > 0) {
    comp.SetStatus(stNFSeIdle);
    return false;
  }
  bool enviado = false;
  try {
    comp.SetStatus(stNFSeEnvioWebService);
    auto cliente = NovoClienteWebService(Metodo);
    cliente->SetPrefixo(NumeroLote);
    Response.ArquivoRetorno = Abrindo ? cliente->AbrirSessao(GetConfigMsgDados().DadosCabecalho, Response.ArquivoEnvio)
                                      : cliente->FecharSessao(GetConfigMsgDados().DadosCabecalho, Response.ArquivoEnvio);
    Response.EnvelopeEnvio = cliente->Envio();
    Response.EnvelopeRetorno = cliente->Retorno();
    enviado = true;
  } catch (const std::exception& e) {
    proprio::ErroMotor(Response, "X999", e.what());
  }
  // When the call raised, X999 is already recorded and there is no reply to read.
  if (enviado) {
    comp.SetStatus(stNFSeAguardaProcesso);
    LerRetornoXml(Response, [&](TXmlNode* raiz) {
      // The messages have to be collected before the hash is taken, because the next line decides
      // by the error count whether the opening succeeded.
      ColetarMensagens(raiz, Response, "return", "mensagens");
      // A refused opening empties FPHash, so the hash of an earlier session cannot stay in use.
      // The closing's reply leaves it alone, and Emite clears it afterwards.
      if (Abrindo) FPHash = Response.Erros.Count() == 0 ? TextoFilho(raiz, "return") : std::string();
    });
  }
  comp.SetStatus(stNFSeIdle);
  return Response.Erros.Count() == 0;
}

// Wraps the base emission in a session: open, send, close. The base step runs just when the
// opening left no errors, and FPHash lives from the opening to the end of the closing.
void TNFSeProviderEL::Emite() {
  auto& emite = EmiteResponse();
  TNFSeAbreSessaoResponse abre;
  abre.NumeroLote = emite.NumeroLote;
  if (!Sessao(abre, tmAbrirSessao, true, abre.NumeroLote)) {
    // Nothing is sent without a session: the opening's errors are the emission's answer.
    emite.Erros.Clear();
    emite.Alertas.Clear();
    for (int i = 0; i < abre.Erros.Count(); ++i) emite.Erros.New() = abre.Erros[i];
    emite.ArquivoRetorno = abre.ArquivoRetorno;
    emite.Sucesso = false;
    return;
  }
  // FPHash must be set by now, since EmbrulharPedidoEmite writes it into the batch request.
  TNFSeXProvider::Emite();
  TNFSeFechaSessaoResponse fecha;
  fecha.NumeroLote = emite.NumeroLote;
  fecha.HashIdent = FPHash;
  Sessao(fecha, tmFecharSessao, false, fecha.NumeroLote);
  // Cleared after the closing request has used it, whether or not the closing worked, so the next
  // emission starts without a hash.
  FPHash.clear();
  // Messages the service returns on closing get no code from ColetarMensagens, so they do not pass
  // this filter and leave the result of the batch as it is. A failed call, recorded as X999, does
  // pass.
  for (int i = 0; i < fecha.Erros.Count(); ++i)
    if (fecha.Erros[i].Codigo == "X201" || fecha.Erros[i].Codigo == "X999") emite.Erros.New() = fecha.Erros[i];
  // Runs after the copy above, so an error passed on from the closing also turns Sucesso false;
  // the protocol read from the batch reply stays in the response.
  if (emite.Erros.Count() > 0) emite.Sucesso = false;
}

// ---- Requests ---------------------------------------------------------------------------------------------

std::string TNFSeProviderEL::AjustarRpsParaLote(const std::string& aXml) {
  // Swaps the RPS document's root, with its name, attributes and namespace declarations, for a
  // plain Rps element and keeps its content. A document without a root gives an empty Rps.
  dfe::TXmlDocument doc;
  doc.LoadFromXml(aXml);
  return "<Rps>" + (doc.Root() ? doc.Root()->InnerXml() : std::string()) + "</Rps>";
}

// Builds the request in two layers: the LoteRps document, then the service call that carries it as
// text. The RPS list in Params.Xml is joined on outside the template because it is already XML,
// and PreencherModelo would escape its tags.
void TNFSeProviderEL::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  const auto& emitente = Configuracoes().Geral().Emitente;
  const std::string lote = Response.NumeroLote;
  // The Id is the batch number padded to 13: "25" becomes "0000000000025". A longer number is kept
  // whole, where ZerosAEsquerda would cut it.
  const std::string id = lote.size() < 13 ? std::string(13 - lote.size(), '0') + lote : lote;
  const std::string cnpj = Cnpj();
  const std::string lista = PreencherModelo(
      "<LoteRps xmlns=\"%Ns%\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xsi:schemaLocation=\"%Ns% el-nfse.xsd \"><Id>%Id%</Id>"
      "<NumeroLote>%Lote%</NumeroLote><QuantidadeRps>%Quantidade%</QuantidadeRps><IdentificacaoPrestador>"
      "<CpfCnpj>%Cnpj%</CpfCnpj><IndicacaoCpfCnpj>%Indicacao%</IndicacaoCpfCnpj><InscricaoMunicipal>%IM%"
      "</InscricaoMunicipal></IdentificacaoPrestador><ListaRps>",
      {{"Ns", kNameSpaceEL},
       {"Id", id},
       {"Lote", lote},
       {"Quantidade", std::to_string(Componente().NotasFiscais().Count())},
       {"Cnpj", cnpj},
       {"Indicacao", cnpj.size() == 14 ? "2" : "1"},
       {"IM", qv::text::SoDigitos(emitente.InscMun)}}) +
      Params.Xml + "</ListaRps></LoteRps>";
  // CDATA lets the batch document travel inside arquivo as text, with its markup unescaped. The
  // identification outside it repeats the CNPJ and adds the session hash.
  Response.ArquivoEnvio =
      PreencherModelo("<el:EnviarLoteRpsEnvio xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
                      "<hashIdentificador>%Hash%</hashIdentificador>",
                      {{"Ns", kNameSpaceServicoEL}, {"Cnpj", cnpj}, {"Hash", FPHash}}) +
      "<arquivo>" + XmlBase::IncluirCDATA(lista) + "</arquivo></el:EnviarLoteRpsEnvio>";
}

// Without a protocol the error is recorded and ArquivoEnvio is left unset. The other request
// builders below guard their key field in the same way.
void TNFSeProviderEL::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  if (Response.Protocolo.empty()) return proprio::ErroMotor(Response, "X101");
  Response.ArquivoEnvio = PreencherModelo(
      "<el:ConsultarSituacaoLoteRpsEnvio xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
      "<numeroProtocolo>%Protocolo%</numeroProtocolo></el:ConsultarSituacaoLoteRpsEnvio>",
      {{"Ns", kNameSpaceServicoEL}, {"Cnpj", Cnpj()}, {"Protocolo", Response.Protocolo}});
}

void TNFSeProviderEL::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) return proprio::ErroMotor(Response, "X101");
  Response.ArquivoEnvio = PreencherModelo(
      "<el:ConsultarLoteRpsEnvio xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
      "<numeroProtocolo>%Protocolo%</numeroProtocolo></el:ConsultarLoteRpsEnvio>",
      {{"Ns", kNameSpaceServicoEL}, {"Cnpj", Cnpj()}, {"Protocolo", Response.Protocolo}});
}

// The RPS is identified by its number alone; neither series nor type goes into the request.
void TNFSeProviderEL::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  if (Response.NumeroRps.empty()) return proprio::ErroMotor(Response, "X102");
  Response.ArquivoEnvio = PreencherModelo(
      "<el:ConsultarNfseRpsEnvio xmlns:el=\"%Ns%\"><identificacaoRps>%Rps%</identificacaoRps>"
      "<identificacaoPrestador>%Cnpj%</identificacaoPrestador></el:ConsultarNfseRpsEnvio>",
      {{"Ns", kNameSpaceServicoEL}, {"Rps", Response.NumeroRps}, {"Cnpj", Cnpj()}});
}

void TNFSeProviderEL::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  // Fixes the operation as the plain NFS-e query. Just the first number of the range is sent, so
  // the request asks for one note.
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = PreencherModelo(
      "<el:ConsultarNfseEnvio xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
      "<numeroNfse>%Numero%</numeroNfse></el:ConsultarNfseEnvio>",
      {{"Ns", kNameSpaceServicoEL}, {"Cnpj", Cnpj()}, {"Numero", inf.NumeroIniNFSe}});
}

// The request names the note by CNPJ and number; no cancellation code or reason from
// InfCancelamento is written to it.
void TNFSeProviderEL::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  Response.ArquivoEnvio = PreencherModelo(
      "<el:CancelarNfseEnvio xmlns:el=\"%Ns%\"><identificacaoPrestador>%Cnpj%</identificacaoPrestador>"
      "<numeroNfse>%Numero%</numeroNfse></el:CancelarNfseEnvio>",
      {{"Ns", kNameSpaceServicoEL}, {"Cnpj", Cnpj()}, {"Numero", inf.NumeroNFSe}});
}

// ---- Replies ----------------------------------------------------------------------------------------------

void TNFSeProviderEL::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                           const std::string& AListTag, const std::string& AMessageTag) {
  // Turns each message element into an error of the response. Callers rely on this: Sessao takes
  // an empty error list as success.
  if (!Raiz) return;
  // Messages are looked for under the list element and, when the reply has none, directly under
  // the root.
  TXmlNode* lista = Raiz->Childrens().Find(AListTag);
  if (!lista) lista = Raiz;
  for (auto* m : lista->Childrens().FindAll(AMessageTag)) {
    auto& e = Response.Erros.New();
    // A message may hold its text in a child of the same name or directly; the child is tried
    // first and the element's own text is the fallback.
    e.Descricao = TextoFilho(m, AMessageTag.c_str());
    if (e.Descricao.empty()) e.Descricao = std::string(qv::text::Apara(m->Content()));
  }
}

// A reply without a return element leaves the date, batch number and protocol as they were. The
// protocol read here is what the status and batch queries later require.
void TNFSeProviderEL::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    TXmlNode* ret = FilhoExato(raiz, "return");
    if (!ret) return;
    ColetarMensagens(raiz, Response, "return", "mensagens");
    Response.Data = DataHoraIso(TextoFilho(ret, "dataRecebimento"));
    Response.NumeroLote = TextoFilho(ret, "numeroLote");
    Response.Protocolo = TextoFilho(ret, "numeroProtocolo");
  });
}

void TNFSeProviderEL::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    // Collected before the check for return, so that messages standing directly under the root are
    // kept even when that element is missing.
    ColetarMensagens(raiz, Response, "return", "mensagens");
    TXmlNode* ret = FilhoExato(raiz, "return");
    if (!ret) return;
    Response.NumeroLote = TextoFilho(ret, "numeroLote");
    Response.Situacao = TextoFilho(ret, "situacaoLoteRps");
    bool ok = false;
    Response.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, Response.Situacao));
  });
}

namespace {
// Reads the note from return/nfeRpsNotaFiscal for the replies to the RPS query and to the
// cancellation. FilhoExato accepts a null node, so a missing level just ends the reading with the
// response unchanged.
template <class R>
void LerNotaEL(TXmlNode* raiz, R& Response) {
  TXmlNode* ret = FilhoExato(raiz, "return");
  TXmlNode* nota = FilhoExato(ret, "nfeRpsNotaFiscal");
  if (!nota) return;
  Response.Data = DataHoraIso(TextoFilho(nota, "dataProcessamento"));
  Response.idNota = TextoFilho(nota, "idNota");
  Response.NumeroNota = TextoFilho(nota, "numero");
  Response.Situacao = TextoFilho(nota, "situacao");
}
}  // namespace

// The batch reply brings a few fields for each note, not the full document. This joins them to the
// RPS that was sent: number and id come from the reply; provider, customer, services and values
// are copied from the RPS.
std::string TNFSeProviderEL::MontarXmlNfseRetornada(const std::string& XmlRps, TXmlNode* Nota) {
  dfe::TXmlDocument doc;
  doc.LoadFromXml(XmlRps);
  TXmlNode* rps = doc.Root();
  // Copies an element whole, tags included, and gives an empty text when the RPS lacks it. The
  // copies are joined outside the templates because they are already XML.
  const auto copia = [rps](const char* tag) {
    TXmlNode* n = rps ? rps->Childrens().FindAnyNs(tag) : nullptr;
    return n ? n->OuterXml() : std::string();
  };
  TXmlNode* idRps = rps ? rps->Childrens().FindAnyNs("IdentificacaoRps") : nullptr;
  TXmlNode* tipo = idRps ? idRps->Childrens().FindAnyNs("Tipo") : nullptr;
  // The pieces leave elements open on purpose: Nfse and notasFiscais are closed at the very end,
  // IdentificacaoNfse right after the RPS type is put in.
  return PreencherModelo("<notasFiscais xmlns=\"%Ns%\"><Nfse><Id>%Id%</Id>",
                         {{"Ns", kNameSpaceEL}, {"Id", TextoFilho(Nota, "idNota")}}) +
         copia("LocalPrestacao") + copia("IssRetido") + copia("DataEmissao") +
         PreencherModelo("<IdentificacaoNfse><Numero>%Numero%</Numero><NumeroRps>%Rps%</NumeroRps><Serie>NFS-e</Serie>",
                         {{"Numero", TextoFilho(Nota, "numero")}, {"Rps", TextoFilho(Nota, "rpsNumero")}}) +
         (tipo ? tipo->OuterXml() : std::string()) + "</IdentificacaoNfse>" + copia("DadosPrestador") +
         copia("DadosTomador") + copia("Servicos") + copia("Valores") + copia("Status") + "</Nfse></notasFiscais>";
}

void TNFSeProviderEL::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "return", "mensagens");
    TXmlNode* no = FilhoExato(raiz, "return");
    // The notes may stand inside notasFiscais or directly under return; from here on, no is
    // whichever holds them.
    if (TXmlNode* notas = FilhoExato(no, "notasFiscais")) no = notas;
    if (!no) return;
    const auto ler = [](TXmlNode* n, TNFSeResumoCollectionItem& r) {
      r.idNota = TextoFilho(n, "idNota");
      r.idRps = TextoFilho(n, "idRps");
      r.NumeroNota = TextoFilho(n, "numero");
      r.Data = DataHoraIso(TextoFilho(n, "dataProcessamento"));
      r.Situacao = TextoFilho(n, "situacao");
      r.NumeroRps = TextoFilho(n, "rpsNumero");
    };
    auto& notas = Componente().NotasFiscais();
    // With no RPS loaded there is nothing to match the notes to, so the reading stops with just
    // the messages collected.
    if (notas.Count() == 0) return;
    const auto filhos = no->Childrens().FindAll("nfeRpsNotaFiscal");
    // No note elements means the fields may stand directly in the container. One summary is taken
    // from there if it has a number; otherwise X203 is recorded.
    if (filhos.empty()) {
      TNFSeResumoCollectionItem r;
      ler(no, r);
      if (r.NumeroNota.empty()) return proprio::ErroMotor(Response, "X203");
      Response.Resumos.New() = r;
      return;
    }
    // Every returned note is summarised and stored on the loaded RPS it came from.
    for (auto* n : filhos) {
      auto& r = Response.Resumos.New();
      ler(n, r);
      // Overwritten on each turn, so with several notes the response ends with the number of the
      // last one.
      Response.NumeroNota = r.NumeroNota;
      TNotaFiscal* nota = notas.FindByRps(r.NumeroRps);
      // A note whose RPS is not loaded keeps its summary but has no XML to be rebuilt from, so it
      // is not stored.
      if (!nota) continue;
      const std::string xml = nota->XmlRps.empty() ? nota->XmlNfse() : nota->XmlRps;
      GravarArquivoNota(GuardarXmlNotaRetornada(nota, MontarXmlNfseRetornada(xml, n)));
    }
  });
}

void TNFSeProviderEL::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "return", "mensagens");
    LerNotaEL(raiz, Response);
  });
}

void TNFSeProviderEL::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "return", "mensagens");
    TXmlNode* ret = FilhoExato(raiz, "return");
    if (!ret) return;
    // Here the fields stand directly under return, without the nfeRpsNotaFiscal level, which is
    // why LerNotaEL is not used.
    Response.Data = DataHoraIso(TextoFilho(ret, "dataProcessamento"));
    Response.idNota = TextoFilho(ret, "idNota");
    Response.NumeroNota = TextoFilho(ret, "numero");
    Response.Situacao = TextoFilho(ret, "situacao");
  });
}

// A successful cancellation brings the note back, and its situation is read with LerNotaEL; a
// refusal shows through the collected messages.
void TNFSeProviderEL::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetornoXml(Response, [&](TXmlNode* raiz) {
    ColetarMensagens(raiz, Response, "return", "mensagens");
    LerNotaEL(raiz, Response);
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

#define QV_EL_SERVICO(Nome)                                                            \
  std::string TNFSeXWebserviceEL::Nome(const std::string&, const std::string& AMSG) { \
    FPMsgOrig = AMSG;                                                                  \
    return Executar("", AMSG, {}, {});                                                 \
  }
// The eight services send alike: the header argument is ignored and the body goes out unchanged.
// The operation is named by the el: element that the provider put at the root of the message.
QV_EL_SERVICO(Recepcionar)
QV_EL_SERVICO(ConsultarLote)
QV_EL_SERVICO(ConsultarSituacao)
QV_EL_SERVICO(ConsultarNFSePorRps)
QV_EL_SERVICO(ConsultarNFSe)
QV_EL_SERVICO(Cancelar)
QV_EL_SERVICO(AbrirSessao)
QV_EL_SERVICO(FecharSessao)
#undef QV_EL_SERVICO

std::string TNFSeXWebserviceEL::TratarXmlRetornado(const std::string& aXML) {
  // Unescaped once by the parser, and only where the reply is escaped: "Silva &amp; Filhos" reads
  // "Silva & Filhos", as the answer says.
  return qv::text::SemDeclaracaoXml(unidades::DesescaparSeEscapado(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML)));
}

}  // namespace nfse::provider
