/*
 * Builds the requests of the ABRASF version 1 layout and reads their replies into the response
 * objects. For the queries and the cancellation, a MontarPedido step checks the input, takes names
 * and prefixes from ParametrosDe and hands them to the matching EmbrulharPedido step, which writes
 * ArquivoEnvio. The reply readers of the supported services go through LerRetorno, which parses
 * ArquivoRetorno, collects the messages and runs the reader's own lambda on the root. Erros is the
 * shared state: input refusals, missing elements and exceptions raised while reading all end
 * there, and Sucesso is worked out from it last. Notes found in a reply are stored in the
 * component's note list and written to file on the way.
 */
#include "nfse/provider/abrasf/NFSeProviderABRASFv1.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/core/NotasFiscais.h"

#include "platform/text/Texto.h"

#include <exception>

namespace nfse::provider {

namespace {

using No = dfe::TXmlNode;
using enum XmlBase::TTipoCampo;
using abrasf::Filho;
using abrasf::TextoDe;

// The content goes in unchanged, which is what lets calls nest to build whole branches. The name
// must already carry its prefix.
std::string Elemento(const std::string& nome, const std::string& conteudo) {
  return "<" + nome + ">" + conteudo + "</" + nome + ">";
}

std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }

// Callers compare the result with zero to learn whether a date was read, and try another element
// name when it was not.
TDateTime DataDe(No* pai, const char* nome, XmlBase::TTipoCampo formato) {
  return dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(pai, nome), formato));
}

// The CompNfse of a list, else its ComplNfse.
std::vector<No*> Comps(No* pai) {
  auto c = pai->Childrens().FindAllAnyNs("CompNfse");
  if (c.empty()) c = pai->Childrens().FindAllAnyNs("ComplNfse");
  return c;
}

[[noreturn]] void Raise() { throw EServicoNaoImplementado(); }

}  // namespace

void TNFSeProviderABRASFv1::DefinirPadroes() {
  // The base defaults come first so that the assignments below override them.
  TNFSeXProvider::DefinirPadroes();
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = tcDatHor;
  FpCancelamentoSemConfirmacao = false;
  auto& g = GetConfigGeral();
  g.Layout = loABRASF;
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaSitLote = true;
  g.ConsultaPorFaixa = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarSituacao = s.ConsultarLote = s.ConsultarRps = s.ConsultarNfse =
      s.CancelarNfse = true;
  AplicarNameSpaceMensagens(NameSpaceAbrasfV1());
  auto& ws = GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "1.00";
  GetConfigMsgDados().DadosCabecalho = MontarCabecalho();
}

// ---- Messages ------------------------------------------------------------------------------------------

void TNFSeProviderABRASFv1::ColetarMensagens(No* Raiz, TNFSeWebserviceResponse& Response,
                                                 const std::string& AListTag, const std::string& AMessageTag) {
  // Without a root there is nothing to collect, and Erros stays as it was.
  if (!Raiz) return;
  No* lista = Raiz->Childrens().FindAnyNs(AListTag);
  if (!lista) lista = Filho(Raiz, "ListaMensagemRetornoLote");
  if (!lista) lista = Filho(Raiz, "Listamensagemretorno");
  // With the root itself as the list, a MensagemRetorno placed directly under it is still found. A
  // reply without messages just gives an empty search.
  if (!lista) lista = Raiz;
  auto mensagens = lista->Childrens().FindAllAnyNs(AMessageTag);
  if (mensagens.empty()) mensagens = lista->Childrens().FindAllAnyNs("tcMensagemRetorno");
  for (No* m : mensagens) {
    const std::string texto = TextoDe(m, "Mensagem");
    // An entry without text is dropped even if it has a Codigo, so on its own it does not turn the
    // reply into a failure.
    if (texto.empty()) continue;
    auto& item = Response.Erros.New();
    item.Codigo = TextoDe(m, "Codigo");
    item.Descricao = texto;
    item.Correcao = TextoDe(m, "Correcao");
  }
}

// Runs `Ler` inside the try block, so an exception from parsing or from the reader becomes an X999
// entry instead of reaching the caller. Readers may therefore return early at any point without
// setting Sucesso themselves.
template <class F>
void TNFSeProviderABRASFv1::LerRetorno(TNFSeWebserviceResponse& Response, F&& Ler) {
  if (Response.ArquivoRetorno.empty()) {
    AdicionarErro(Response, "X201");
  } else {
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      // A provisional value for `Ler`: readers that must not go on after a refusal test Sucesso at
      // their start. It is computed again at the end because `Ler` can add errors of its own.
      Response.Sucesso = Response.Erros.Count() == 0;
      Ler(doc.Root());
    } catch (const std::exception& e) {
      // Whatever the reader had stored before the exception stays in the response; only the error
      // is added.
      AdicionarErro(Response, "X999", e.what());
    }
  }
  // An error of any step, the early stops included, is no success.
  Response.Sucesso = Response.Erros.Count() == 0;
}

// Fills only what depends on the message definition. Xml, IdAttr and Motivo are left for the
// calling step, such as the filters of the note query or the id of the cancellation.
TNFSeParamsResponse TNFSeProviderABRASFv1::ParametrosDe(const TDocElement& Mensagem) const {
  const Espacos e = EspacosDe(Mensagem, Mensagem);
  TNFSeParamsResponse p;
  p.TagEnvio = Mensagem.DocElemento;
  p.Prefixo = e.P1;
  p.Prefixo2 = e.P2;
  p.NameSpace = e.NS;
  return p;
}

// The prefix is joined directly to the tag name, so it must bring its own colon: "ns:" gives
// "ns:Cnpj" and an empty prefix gives "Cnpj". Only the Cnpj is reduced to digits here; the
// registration is passed on as configured.
std::string TNFSeProviderABRASFv1::MontarIdentificacaoEmitente(const std::string& T) {
  const auto& e = Configuracoes().Geral().Emitente;
  return Elemento(T + "Cnpj", Digitos(e.CNPJ)) + MontarTagInscricaoMunicipal(e.InscMun, T);
}

// ---- Batch ---------------------------------------------------------------------------------------------

void TNFSeProviderABRASFv1::MontarPedidoEmite(TNFSeEmiteResponse& Response) {
  const auto m = Response.ModoEnvio;
  // These three modes are refused because the batch of this layout is asynchronous.
  if (m == meLoteSincrono || m == meUnitario || m == meTeste) AdicionarErro(Response, "X001");
  if (VerificarLoteDeRps(Response)) MontarLoteDeRps(Response);
}

void TNFSeProviderABRASFv1::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const std::string abre = "<" + P + p.TagEnvio + p.NameSpace + ">";
  const std::string fecha = "</" + P + p.TagEnvio + ">";
  // In any other mode the root element wraps the RPS text alone, without LoteRps, batch number or
  // count.
  if (Response.ModoEnvio != meLoteAssincrono) {
    Response.ArquivoEnvio = abre + p.Xml + fecha;
    return;
  }
  // The count comes from the component's note list and not from `p.Xml`, so the two must describe
  // the same set of RPS. With three notes loaded, QuantidadeRps is 3 whatever ListaRps holds.
  const auto quantidade = std::to_string(Componente().NotasFiscais().Count());
  // NameSpace2, IdAttr and Versao are glued to the tag name, so each non-empty one must start with
  // a space. The issuer sits between the batch number and the count, as the schema's sequence
  // requires.
  Response.ArquivoEnvio = abre + "<" + P + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao + ">" +
                          Elemento(T + "NumeroLote", Response.NumeroLote) + MontarIdentificacaoEmitente(T) +
                          Elemento(T + "QuantidadeRps", quantidade) + Elemento(T + "ListaRps", p.Xml) + "</" + P +
                          "LoteRps>" + fecha;
}

void TNFSeProviderABRASFv1::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    // Date and protocol are read even when messages were collected. The missing protocol is
    // reported only if there is no other error, so a refusal keeps just its own messages.
    Response.Data = DataDe(R, "DataRecebimento", FpFormatoDataRecebimento);
    Response.Protocolo = TextoDe(R, "Protocolo");
    // An answer that neither refuses the batch nor gives its protocol is no receipt of it.
    if (Response.Protocolo.empty() && Response.Erros.Count() == 0) AdicionarErro(Response, "X101");
  });
}

// ---- Situation and batch query -------------------------------------------------------------------------

namespace {

// Shared by the situation and the batch queries, which differ only in the root name. That name
// comes from `raiz`, so `p.TagEnvio` plays no part here. Prestador and Protocolo take the message
// prefix, while the identification arrives already built with the type prefix.
std::string PedidoPorProtocolo(const TNFSeParamsResponse& p, const char* raiz, const std::string& identificacao,
                               const std::string& protocolo) {
  const std::string& P = p.Prefixo;
  return "<" + P + raiz + p.NameSpace + ">" + Elemento(P + "Prestador", identificacao) +
         Elemento(P + "Protocolo", protocolo) + "</" + P + raiz + ">";
}

}  // namespace

void TNFSeProviderABRASFv1::MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  // Without a protocol only the error is added; no request is wrapped and ArquivoEnvio is left
  // untouched.
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  EmbrulharPedidoConsultaSituacao(Response, ParametrosDe(GetConfigMsgDados().ConsultarSituacao));
}

void TNFSeProviderABRASFv1::EmbrulharPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response,
                                                                const TNFSeParamsResponse& p) {
  Response.ArquivoEnvio = PedidoPorProtocolo(p, "ConsultarSituacaoLoteRpsEnvio",
                                             MontarIdentificacaoEmitente(p.Prefixo2), Response.Protocolo);
}

void TNFSeProviderABRASFv1::LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    Response.NumeroLote = TextoDe(R, "NumeroLote");
    Response.Situacao = TextoDe(R, "Situacao");
  });
  // This has to follow LerRetorno, since Sucesso is final only then. A failed reading replaces any
  // situation found in the reply, and the description is taken from the replaced code.
  if (!Response.Sucesso) Response.Situacao = "3";
  bool ok = false;
  Response.DescSituacao = SituacaoLoteRpsToDescr(StrToSituacaoLoteRps(ok, Response.Situacao));
}

void TNFSeProviderABRASFv1::MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  if (Response.Protocolo.empty()) return AdicionarErro(Response, "X101");
  EmbrulharPedidoConsultaLoteRps(Response, ParametrosDe(GetConfigMsgDados().ConsultarLote));
}

void TNFSeProviderABRASFv1::EmbrulharPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                                               const TNFSeParamsResponse& p) {
  Response.ArquivoEnvio =
      PedidoPorProtocolo(p, "ConsultarLoteRpsEnvio", MontarIdentificacaoEmitente(p.Prefixo2), Response.Protocolo);
}

// ---- Returned notes ------------------------------------------------------------------------------------

void TNFSeProviderABRASFv1::LerConfirmacaoCancelamento(No* N, TNFSeWebserviceResponse& Response) {
  No* X = Filho(N, "NfseCancelamento");
  // A note without this element leaves DataCanc and DescSituacao as they were.
  if (!X) return;
  No* K = Filho(X, "Confirmacao");
  if (!K) K = Filho(X, "ConfirmacaoCancelamento");
  bool sucesso = false;
  // Filho accepts a null node, so a missing confirmation skips this block and ends with an empty
  // DescSituacao.
  if (No* F = Filho(K, "InfConfirmacaoCancelamento")) {
    Response.DataCanc = DataDe(F, "DataHora", FpFormatoDataHora);
    // The second name is tried only when DataHora gave no date.
    if (Response.DataCanc <= 0) Response.DataCanc = DataDe(F, "DataHoraCancelamento", FpFormatoDataHora);
    const std::string s = qv::text::Minusculas(TextoDe(F, "Sucesso"));
    sucesso = s == "true" || s == "1";
  }
  Response.DescSituacao.clear();
  // Both conditions are needed: a dated confirmation whose Sucesso is "false" leaves the
  // description empty.
  if (Response.DataCanc > 0 && sucesso) Response.DescSituacao = "Nota Cancelada";
}

void TNFSeProviderABRASFv1::LerDadosSubstituicao(No* N, TNFSeWebserviceResponse& Response) {
  No* S = Filho(N, "NfseSubstituicao");
  if (!S) return;
  if (No* s = Filho(S, "SubstituicaoNfse")) Response.NumNotaSubstituidora = TextoDe(s, "NfseSubstituidora");
  // Callers run this after LerConfirmacaoCancelamento, so for a note that is both cancelled and
  // replaced the substitution text is the one that remains.
  if (!Response.NumNotaSubstituidora.empty()) Response.DescSituacao = "Nota Substituída";
}

bool TNFSeProviderABRASFv1::LerNotaRetornada(No* Nfse, No* Comp, TNFSeWebserviceResponse& Response,
                                                 std::string& CodigoVerificacao) {
  No* I = Filho(Nfse, "InfNfse");
  // One test covers two cases, because a null `Nfse` also gives a null `I`. Nothing has been
  // stored or added to Resumos at this point.
  if (!I) return false;
  const std::string numero = TextoDe(I, "Numero");
  const std::string codigo = TextoDe(I, "CodigoVerificacao");
  No* R = Filho(I, "IdentificacaoRps");
  const std::string numeroRps = TextoDe(R, "Numero");
  const std::string serieRps = TextoDe(R, "Serie");
  // Each note gets its own summary, whereas the fields of Response set below are overwritten by
  // every note and end up describing the last one read.
  auto& resumo = Response.Resumos.New();
  resumo.NumeroNota = numero;
  resumo.CodigoVerificacao = codigo;
  resumo.NumeroRps = numeroRps;
  resumo.SerieRps = serieRps;
  Response.NumeroNota = numero;
  CodigoVerificacao = codigo;
  Response.NumeroRps = numeroRps;
  Response.SerieRps = serieRps;
  const std::string digitos = Digitos(numeroRps);
  // An RPS number counts only if it is all digits and not all zeros: "0012" is used, "000" and
  // "12A" are not. An unusable one is passed on as empty, so that the note is matched by its NFS-e
  // number.
  const bool temRps = !numeroRps.empty() && digitos.size() == numeroRps.size() &&
                      digitos.find_first_not_of('0') != std::string::npos;
  // The whole enclosing element is stored, so cancellation and substitution data beside the Nfse
  // are kept with it.
  TNotaFiscal& guardada = GuardarNotaRetornada(numero, temRps ? numeroRps : std::string(), Comp->OuterXml());
  GravarArquivoNota(guardada);
  // Copied after GravarArquivoNota so that the summary has the file name the note holds once that
  // step is done.
  resumo.NomeArq = guardada.NomeArq;
  return true;
}

bool TNFSeProviderABRASFv1::LerNotasDaLista(No* L, TNFSeWebserviceResponse& Response,
                                                std::string& CodigoVerificacao, std::string& Situacao) {
  const auto comps = Comps(L);
  // A list element that is present but has no notes counts as an error, not as an empty result.
  if (comps.empty()) {
    AdicionarErro(Response, "X203");
    return false;
  }
  for (No* E : comps) {
    // Some replies wrap several notes in one CompNfse. A CompNfse with three tcCompNfse followed
    // by one with none gives 3 + 1 = 4 notes, the last read from the CompNfse itself.
    auto unidades = E->Childrens().FindAllAnyNs("tcCompNfse");
    if (unidades.empty()) unidades.push_back(E);
    for (No* U : unidades) {
      LerConfirmacaoCancelamento(U, Response);
      LerDadosSubstituicao(U, Response);
      // The first unreadable note stops the list. Notes read before it stay stored and listed in
      // Resumos, though the error makes the response unsuccessful.
      if (!LerNotaRetornada(Filho(U, "Nfse"), U, Response, CodigoVerificacao)) {
        AdicionarErro(Response, "X203");
        return false;
      }
      // Set as soon as one note is stored, so it holds even if a later one fails.
      Situacao = "4";
    }
  }
  return true;
}

void TNFSeProviderABRASFv1::LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) {
  // This value remains when the reply is empty, cannot be parsed or carries error messages,
  // because the lambda then never gets to assign another.
  Response.Situacao = "3";
  LerRetorno(Response, [&](No* R) {
    if (!Response.Sucesso) return;
    // The reply's own situation lasts only until a note is stored: LerNotasDaLista receives this
    // field by reference and overwrites it.
    Response.Situacao = TextoDe(R, "SituacaoLoteRps");
    No* L = Filho(R, "ListaNfse");
    if (!L) return AdicionarErro(Response, "X202");
    LerNotasDaLista(L, Response, Response.CodigoVerificacao, Response.Situacao);
  });
}

// ---- NFS-e of one RPS ----------------------------------------------------------------------------------

void TNFSeProviderABRASFv1::MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  // Only the number is required; series and type go into the request as given, even when empty.
  if (Response.NumeroRps.empty()) return AdicionarErro(Response, "X102");
  EmbrulharPedidoConsultaNFSeporRps(Response, ParametrosDe(GetConfigMsgDados().ConsultarNFSeRps));
}

void TNFSeProviderABRASFv1::EmbrulharPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                                                  const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  Response.ArquivoEnvio =
      "<" + P + p.TagEnvio + p.NameSpace + ">" +
      Elemento(P + "IdentificacaoRps", Elemento(T + "Numero", Response.NumeroRps) +
                                           Elemento(T + "Serie", Response.SerieRps) +
                                           Elemento(T + "Tipo", Response.TipoRps)) +
      Elemento(P + "Prestador", MontarIdentificacaoEmitente(T)) + "</" + P + p.TagEnvio + ">";
}

void TNFSeProviderABRASFv1::LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) {
  // The list is emptied before the reply is looked at, so earlier notes are gone even if the query
  // fails.
  Componente().NotasFiscais().Clear();
  LerRetorno(Response, [&](No* R) {
    if (!Response.Sucesso) return;
    No* C = Filho(R, "CompNfse");
    if (!C) C = Filho(R, "ComplNfse");
    if (!C) return AdicionarErro(Response, "X203");
    // The note may be one level deeper, inside a tcCompNfse; otherwise the CompNfse is read
    // directly.
    No* U = Filho(C, "tcCompNfse");
    if (!U) U = C;
    LerConfirmacaoCancelamento(U, Response);
    LerDadosSubstituicao(U, Response);
    No* N = Filho(U, "Nfse");
    // A missing Nfse adds no error, unlike a missing InfNfse below. What the cancellation and
    // substitution blocks supplied is kept.
    if (!N) return;
    No* I = Filho(N, "InfNfse");
    // A note without its information cannot be matched or stored.
    if (!I) return AdicionarErro(Response, "X999", "Nfse sem o elemento InfNfse");
    Response.idNota = I->Attributes().Items("Id") ? I->Attributes().Items("Id")->Content() : std::string();
    Response.NumeroNota = TextoDe(I, "Numero");
    Response.CodigoVerificacao = TextoDe(I, "CodigoVerificacao");
    Response.Data = DataDe(I, "DataEmissao", FpFormatoDataEmissao);
    TNotaFiscal* nota = Componente().NotasFiscais().FindByNFSe(Response.NumeroNota);
    // The outer element `C` is stored, not `U`, so a tcCompNfse wrapper stays in the saved XML.
    GravarArquivoNota(GuardarXmlNotaRetornada(nota, C->OuterXml()));
  });
}

// ---- NFS-e by number or period -------------------------------------------------------------------------

void TNFSeProviderABRASFv1::MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  // InfConsultaNFSe is dereferenced unchecked, so it must be set before this call.
  const auto& inf = *Response.InfConsultaNFSe;
  // Metodo is chosen before the refusal below, so a refused query still tells which operation was
  // asked for. The two kinds that go on, by number and by period, both use tmConsultarNFSe.
  switch (inf.tpConsulta) {
    case tcPorFaixa: Response.Metodo = tmConsultarNFSePorFaixa; break;
    case tcServicoPrestado: Response.Metodo = tmConsultarNFSeServicoPrestado; break;
    case tcServicoTomado: Response.Metodo = tmConsultarNFSeServicoTomado; break;
    case tcPorChave: Response.Metodo = tmConsultarNFSePorChave; break;
    default: Response.Metodo = tmConsultarNFSe;
  }
  if (inf.tpConsulta != tcPorNumero && inf.tpConsulta != tcPorPeriodo) return AdicionarErro(Response, "X001");
  TNFSeParamsResponse p = ParametrosDe(GetConfigMsgDados().ConsultarNFSe);
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  // The filters are appended in the order of the schema's sequence: number, period, Tomador,
  // intermediary. Each is left out when its input is empty, and with none the request holds only
  // the Prestador.
  std::string& x = p.Xml;
  const std::string numero = Digitos(inf.NumeroIniNFSe);
  if (!numero.empty()) x += Elemento(P + "NumeroNfse", numero);
  // The period needs both ends; with a single date no period is sent.
  if (inf.DataInicial > 0 && inf.DataFinal > 0)
    x += Elemento(P + "PeriodoEmissao", Elemento(P + "DataInicial", dfe::FormatDateTime("yyyy-mm-dd", inf.DataInicial)) +
                                            Elemento(P + "DataFinal", dfe::FormatDateTime("yyyy-mm-dd", inf.DataFinal)));
  // The registration IMTomador is used only together with the document number. The same holds
  // below for the intermediary's name and registration.
  if (!inf.CNPJTomador.empty())
    x += Elemento(P + "Tomador", Elemento(T + "CpfCnpj", MontarTagCpfCnpj(inf.CNPJTomador, T)) +
                                     MontarTagInscricaoMunicipal(inf.IMTomador, T));
  if (!inf.CNPJInter.empty())
    x += Elemento(P + "IntermediarioServico",
                  (inf.RazaoInter.empty() ? std::string() : Elemento(T + "RazaoSocial", inf.RazaoInter)) +
                      Elemento(T + "CpfCnpj", MontarTagCpfCnpj(inf.CNPJInter, T)) +
                      MontarTagInscricaoMunicipal(inf.IMInter, T));
  EmbrulharPedidoConsultaNFSe(Response, p);
}

void TNFSeProviderABRASFv1::EmbrulharPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response,
                                                            const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  // Prestador is written ahead of the filters in `p.Xml` because it comes first in the sequence.
  Response.ArquivoEnvio = "<" + P + p.TagEnvio + p.NameSpace + ">" +
                          Elemento(P + "Prestador", MontarIdentificacaoEmitente(p.Prefixo2)) + p.Xml + "</" + P +
                          p.TagEnvio + ">";
}

void TNFSeProviderABRASFv1::LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) {
  Componente().NotasFiscais().Clear();
  LerRetorno(Response, [&](No* R) {
    No* L = Filho(R, "ListaNfse");
    // Nothing here stops on collected messages, so a refusal without ListaNfse gets X202 added
    // after its own errors.
    if (!L) return AdicionarErro(Response, "X202");
    std::string situacao;
    LerNotasDaLista(L, Response, Response.CodigoVerificacao, situacao);
    // The local variable is filled only when a note was stored, so otherwise the Situacao already
    // in the response survives.
    if (!situacao.empty()) Response.Situacao = situacao;
  });
}

// ---- Cancellation --------------------------------------------------------------------------------------

void TNFSeProviderABRASFv1::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  // The checks stop at the first problem, so each call reports one at most. The reason is demanded
  // only when CancPreencherMotivo is set; otherwise Motivo stays empty and its element is left
  // out.
  if (inf.NumeroNFSe.empty()) return AdicionarErro(Response, "X108");
  if (inf.CodCancelamento.empty()) return AdicionarErro(Response, "X109");
  const auto& emit = Configuracoes().Geral().Emitente;
  TNFSeParamsResponse p = ParametrosDe(GetConfigMsgDados().CancelarNFSe);
  // The id combines issuer digits, registration digits and the note number, and is written as an
  // attribute of InfPedidoCancelamento.
  p.IdAttr = GerarIdCancelamento(Digitos(emit.CNPJ), Digitos(emit.InscMun), inf.NumeroNFSe);
  if (GetConfigGeral().CancPreencherMotivo) {
    if (inf.MotCancelamento.empty()) return AdicionarErro(Response, "X110");
    p.Motivo = Elemento(p.Prefixo2 + "MotivoCancelamento", std::string(qv::text::Apara(inf.MotCancelamento)));
  }
  EmbrulharPedidoCancelaNFSe(Response, p);
}

void TNFSeProviderABRASFv1::EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response,
                                                           const TNFSeParamsResponse& p) {
  const std::string& P = p.Prefixo;
  const std::string& T = p.Prefixo2;
  const auto& inf = *Response.InfCancelamento;
  // The municipality code comes from the configuration, not from the cancellation data.
  const std::string identificacao =
      Elemento(T + "Numero", inf.NumeroNFSe) + MontarIdentificacaoEmitente(T) +
      Elemento(T + "CodigoMunicipio", GetConfigGeral().CodIBGE);
  // Two prefixes alternate: CancelarNfseEnvio and Pedido take the message prefix,
  // InfPedidoCancelamento and its contents the type prefix.
  Response.ArquivoEnvio = "<" + P + "CancelarNfseEnvio" + p.NameSpace + "><" + P + "Pedido><" + T +
                          "InfPedidoCancelamento" + p.IdAttr + ">" + Elemento(T + "IdentificacaoNfse", identificacao) +
                          Elemento(T + "CodigoCancelamento", inf.CodCancelamento) + p.Motivo + "</" + T +
                          "InfPedidoCancelamento></" + P + "Pedido></" + P + "CancelarNfseEnvio>";
}

void TNFSeProviderABRASFv1::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerRetorno(Response, [&](No* R) {
    auto& ret = *Response.RetCancelamento;
    No* A = Filho(R, "Cancelamento");
    if (!A) A = Filho(R, "RetCancelamento");
    if (!A) return AdicionarErro(Response, "X209");
    // NfseCancelamento is an optional level: when present the search goes on inside it, otherwise
    // in the element already found.
    if (No* c = Filho(A, "NfseCancelamento")) A = c;
    // With the flag set, the cancellation element itself stands in for Confirmacao, so X204 cannot
    // occur.
    No* K = FpCancelamentoSemConfirmacao ? A : Filho(A, "Confirmacao");
    if (!K) return AdicionarErro(Response, "X204");
    // Derives Situacao from the current DataHora, so it is called again after each change of that
    // date. It does nothing when the system sends no confirmation level.
    const auto situacao = [&] {
      if (!FpCancelamentoSemConfirmacao) ret.Situacao = ret.DataHora > 0 ? "Cancelado" : "";
    };
    // The names are tried in the opposite order to LerConfirmacaoCancelamento:
    // DataHoraCancelamento first, then DataHora.
    ret.DataHora = DataDe(K, "DataHoraCancelamento", FpFormatoDataHora);
    if (ret.DataHora <= 0) ret.DataHora = DataDe(K, "DataHora", FpFormatoDataHora);
    situacao();
    // The attribute holding the id has the configured name only when signatures include a URI;
    // otherwise "ID" is looked up.
    const std::string idAttr = GetConfigAssinar().IncluirURI ? GetConfigGeral().Identificador : "ID";
    No* P = Filho(Filho(K, "Pedido"), "InfPedidoCancelamento");
    if (!P) return;
    if (auto* a = P->Attributes().Items(idAttr)) ret.Pedido.InfID.ID = a->Content();
    ret.Pedido.CodigoCancelamento = TextoDe(P, "CodigoCancelamento");
    No* id = Filho(P, "IdentificacaoNfse");
    if (!id) return;
    auto& i = ret.Pedido.IdentificacaoNfse;
    i.Numero = TextoDe(id, "Numero");
    i.Cnpj = TextoDe(id, "Cnpj");
    i.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
    i.CodigoMunicipio = TextoDe(id, "CodigoMunicipio");
    // Reached only when both the request and its note identification were found. The date read
    // here replaces the earlier one, so the situation has to be worked out again.
    if (No* F = Filho(K, "InfConfirmacaoCancelamento")) {
      ret.Sucesso = TextoDe(F, "Sucesso");
      ret.DataHora = DataDe(F, "DataHora", FpFormatoDataHora);
      situacao();
    }
  });
}

// ---- Services the layout does not have ------------------------------------------------------------------

void TNFSeProviderABRASFv1::MontarPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) {
  // Recorded before NaoImplementado so that the error is in Erros even if that call does not
  // return.
  AdicionarErro(Response, "X001");
  NaoImplementado();
}
void TNFSeProviderABRASFv1::EmbrulharPedidoSubstituiNFSe(TNFSeSubstituiNFSeResponse&, const TNFSeParamsResponse&) {
  Raise();
}
void TNFSeProviderABRASFv1::LerRespostaSubstituiNFSe(TNFSeSubstituiNFSeResponse&) { Raise(); }
// Only the first step refuses the link query; the wrapping and reading steps below are empty and
// leave the response unchanged.
void TNFSeProviderABRASFv1::MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { NaoImplementado(); }
void TNFSeProviderABRASFv1::EmbrulharPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&,
                                                                const TNFSeParamsResponse&) {}
void TNFSeProviderABRASFv1::LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) {}
// Defines the three overrides of a service the layout lacks, since each one declared in the class
// needs a body to link. For GerarToken it gives MontarPedidoGerarToken and
// EmbrulharPedidoGerarToken, which call NaoImplementado, and an empty LerRespostaGerarToken.
#define QV_NFSE_ABRASFV1_SEM(S, R)                                                                          \
  void TNFSeProviderABRASFv1::MontarPedido##S(R&) { NaoImplementado(); }                                \
  void TNFSeProviderABRASFv1::EmbrulharPedido##S(R&, const TNFSeParamsResponse&) { NaoImplementado(); } \
  void TNFSeProviderABRASFv1::LerResposta##S(R&) {}
QV_NFSE_ABRASFV1_SEM(GerarToken, TNFSeGerarTokenResponse)
QV_NFSE_ABRASFV1_SEM(EnviarEvento, TNFSeEnviarEventoResponse)
QV_NFSE_ABRASFV1_SEM(ConsultarEvento, TNFSeConsultarEventoResponse)
QV_NFSE_ABRASFV1_SEM(ConsultarDFe, TNFSeConsultarDFeResponse)
QV_NFSE_ABRASFV1_SEM(ConsultarParam, TNFSeConsultarParamResponse)
QV_NFSE_ABRASFV1_SEM(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
#undef QV_NFSE_ABRASFV1_SEM

}  // namespace nfse::provider
