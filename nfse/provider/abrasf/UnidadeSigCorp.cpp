// SigCorp: two wire forms. At 2.03 a .NET service takes the escaped pair in "tem" elements, no client
// certificate, and answers with dates in the order the municipality's "FormatoData" parameter names
// (NFSe..., Rps..., Canc... followed by DDMMAAAA or MMDDAAAA), its cancellation confirmed one level deeper,
// in Cancelamento. At 2.04 the message goes in CDATA inside an "xml" element of operations in the
// namespace the municipality's registry gives, the SOAPAction its SoapAction (or that namespace) and "#".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// Serves 2.03 as both entries of the form's namespace pair and both of its SOAPAction base, so a
// change here moves the envelope and the action together.
constexpr std::string_view kNameSpaceSigCorp203 = "http://tempuri.org/";

// Rows are positional: service, request element, action, answer element. At 2.03 the synchronous
// batch answers under the same EnviarLoteRpsResposta as the asynchronous one, and the cancellation
// is called CancelaNota although its answer is still CancelarNfseResposta.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesSigCorp203{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono", "EnviarLoteRpsResposta"},
    {GerarNFSe, "nfse:GerarNfse", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelaNota", "CancelaNota", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "SubstituirNfse", "SubstituirNfseResposta"},
}};

// Three operations differ from the 2.03 table: the synchronous batch has an answer element of its
// own, the range query is ConsultarNfseFaixa and the cancellation is CancelarNfse. A correction to
// one table therefore cannot simply be copied to the other.
constexpr std::array<TOperacaoUnidade, 10> kOperacoesSigCorp204{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "SubstituirNfse", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaSigCorp203(const TEstadoUnidade&) {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The unit's state is ignored: nothing that varies by municipality may be put in here.
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "",
                                 .Operacoes = kOperacoesSigCorp203, .Prefixo = "tem",
                                 .NameSpace = {kNameSpaceSigCorp203, kNameSpaceSigCorp203},
                                 .BaseAcao = {kNameSpaceSigCorp203, kNameSpaceSigCorp203}, .PrefixoPar = "tem:"};
  return forma;
}

const TFormaEnvio& FormaSigCorp204(const TEstadoUnidade&) {
  // Unlike the 2.03 form, no NameSpace and no BaseAcao are set, because both come from the
  // municipality's registry through the two flags.
  static const TFormaEnvio forma{.Forma = TFormaCorpo::XmlEmCData, .TagRetorno = "",
                                 .Operacoes = kOperacoesSigCorp204, .Prefixo = "ws", .DoCadastro = true,
                                 .AcaoDoRegistroOuNameSpace = true};
  return forma;
}

// The answer comes escaped in the operation's Result.
constexpr std::array kFiltroSigCorp{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                    TPassoFiltro::RemoverCaracteresDesnecessarios};

// The order of an answer's dates the municipality names for a kind ("NFSe", "Rps", "Canc"): day first,
// month first (which wins when both are named), or the layout's.
XmlBase::TTipoCampo FormatoDaData(const TNFSeXConfigParams& params, const std::string& tipo) {
  using enum XmlBase::TTipoCampo;
  // The kind is the prefix of the value looked for, so each kind is configured on its own: with
  // CancMMDDAAAA alone, "Canc" gives tcDatUSA while "NFSe" and "Rps" fall through to tcDatHor.
  if (params.ParamTemValor("FormatoData", tipo + "MMDDAAAA")) return tcDatUSA;
  if (params.ParamTemValor("FormatoData", tipo + "DDMMAAAA")) return tcDatVcto;
  return tcDatHor;
}
// Turns the field type chosen by FormatoDaData into the mask LerDataHora takes: RpsDDMMAAAA gives
// tcDatVcto and so "DD/MM/YYYY". A new order added there needs a case here, or it falls into the
// year-first default.
const char* MascaraDaData(const TNFSeXConfigParams& params, const std::string& tipo) {
  switch (FormatoDaData(params, tipo)) {
    case XmlBase::TTipoCampo::tcDatUSA: return "MM/DD/YYYY";
    case XmlBase::TTipoCampo::tcDatVcto: return "DD/MM/YYYY";
    default: return "YYYY/MM/DD";
  }
}
// A date the text does not hold in that order is read in the layout's form: the batch's answer gives its
// notes as the layout does.
dfe::TDateTime LerDataSigCorp(dfe::TXmlNode* no, const TNFSeXConfigParams& params, const std::string& tipo) {
  // A missing element and a blank one both end as 0, which LerCancelamento takes as "no date", so
  // callers can pass the result of Filho unchecked.
  const std::string texto = no ? std::string(qv::text::Apara(no->Content())) : std::string();
  if (texto.empty()) return 0;
  try {
    // Just an exception leads to the fallback. A text that fits both orders is decided by the
    // parameter alone: 03/04/2024 is 4 March under MM/DD/YYYY and 3 April under DD/MM/YYYY.
    return XmlBase::LerDataHora(texto, MascaraDaData(params, tipo));
  } catch (const std::exception&) {
    // Reads from the node again, which cannot be null here since its text was not empty. An
    // exception raised at this point goes on to the caller.
    return dfe::ParaDataHora(XmlBase::ObterConteudoTag(no, XmlBase::TTipoCampo::tcDatHor));
  }
}

// Leaves the signing of the batch and of the substitution as it finds them, where 2.04 turns both
// on.
void PadroesSigCorp203(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  g.QuebradeLinha = "|";
  auto& a = p.GetConfigAssinar();
  a.Rps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  Versao(p, "2.03");
}

// Does not touch UseCertificateHTTP, which 2.03 turns off, so the setting already in place holds
// for 2.04.
void PadroesSigCorp204(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.QuebradeLinha = "|";
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.SubstituirNFSe = true;
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  Versao(p, "2.04");
}

void EscritorSigCorp203(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  // One chained assignment gives the eight fields the same occurrence setting; to change one of
  // them, take it out of the chain.
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll =
      w.NrOcorrValorIss = w.NrOcorrDescIncond = w.NrOcorrDescCond = 1;
}

// Shares just the rate format with the 2.03 writer; the taker's group also changes its element
// name here.
void EscritorSigCorp204(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrInformacoesComplemetares = 0;
  w.NrOcorrCepTomador = w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

// The layout's reader with the cancellation's, the note's and the RPS's dates read as text in the order the
// municipality names.
class TNFSeR_SigCorp203 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

 protected:
  dfe::TDateTime LerDataHoraCancelamento(No* n) override { return Ler(n, "DataHoraCancelamento", "Canc"); }
  // The note and its RPS both name the element DataEmissao; the kind passed is what lets them have
  // different orders, as with NFSeDDMMAAAA beside RpsMMDDAAAA.
  dfe::TDateTime LerDataEmissao(No* n) override { return Ler(n, "DataEmissao", "NFSe"); }
  dfe::TDateTime LerDataEmissaoRps(No* n) override { return Ler(n, "DataEmissao", "Rps"); }

 private:
  dfe::TDateTime Ler(No* n, const char* elemento, const char* tipo) {
    return LerDataSigCorp(abrasf::Filho(n, elemento), FpAOwner.ConfigGeral().Params(), tipo);
  }
};

// Used by 2.03 alone. It fixes the date formats when the defaults are set and replaces the reading
// of the cancellation's answer.
class TNFSeProviderSigCorp203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  void DefinirPadroes() override {
    // The base goes first so that the formats assigned below are the ones that remain.
    TProvedorDeclarativoAbrasfV2::DefinirPadroes();
    const auto& params = GetConfigGeral().Params();
    // Fixed month first, whatever FormatoData says; the next two follow the parameter as it stands
    // at this moment, while LerDataSigCorp looks it up again for each date.
    FpFormatoDataRecebimento = XmlBase::TTipoCampo::tcDatUSA;
    FpFormatoDataHora = FormatoDaData(params, "Canc");
    FpFormatoDataEmissao = FormatoDaData(params, "NFSe");
  }

  // The confirmation one level deeper, in Cancelamento, its date in DataHoraCancelamento.
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    using abrasf::Filho;
    using abrasf::TextoDe;
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
    } else {
      try {
        dfe::TXmlDocument doc;
        doc.LoadFromXml(Response.ArquivoRetorno);
        // The service's own messages are collected before the confirmation is looked for, so a
        // refusal without RetCancelamento keeps them and gains X209 after them.
        ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
        LerCancelamento(doc.Root(), Response);
      } catch (const std::exception& e) {
        // A failure while loading or reading becomes an error in the response instead of leaving
        // the method.
        AdicionarErro(Response, "X999", e.what());
      }
    }
    // Runs on every path, the empty answer included, and depends on the error count alone, not on
    // the date that sets RetCancelamento's own Sucesso.
    Response.Sucesso = Response.Erros.Count() == 0;
  }

 private:
  void LerCancelamento(dfe::TXmlNode* R, TNFSeCancelaNFSeResponse& Response) {
    using abrasf::Filho;
    using abrasf::TextoDe;
    // Walks RetCancelamento, NfseCancelamento, Cancelamento, Confirmacao. The code tells how far
    // it got: X209 without the first, X210 without the second, X204 when either of the last two is
    // absent.
    dfe::TXmlNode* N = Filho(R, "RetCancelamento");
    if (!N) return AdicionarErro(Response, "X209");
    N = Filho(N, "NfseCancelamento");
    if (!N) return AdicionarErro(Response, "X210");
    dfe::TXmlNode* conf = Filho(Filho(N, "Cancelamento"), "Confirmacao");
    if (!conf) return AdicionarErro(Response, "X204");
    auto& ret = *Response.RetCancelamento;
    // Uses the same kind as the reader's LerDataHoraCancelamento, so one parameter value governs
    // the cancellation date in both places.
    ret.DataHora = LerDataSigCorp(Filho(conf, "DataHoraCancelamento"), GetConfigGeral().Params(), "Canc");
    // A confirmation without a date adds no error, but leaves both texts empty.
    ret.Sucesso = ret.DataHora > 0 ? "Sim" : "";
    ret.Situacao = ret.DataHora > 0 ? "Cancelado" : "";
    // The attribute's name follows the signing setup: the configured identifier when the URI is
    // included, "ID" otherwise.
    const std::string idAttr = GetConfigAssinar().IncluirURI ? GetConfigGeral().Identificador : "ID";
    dfe::TXmlNode* inf = Filho(Filho(conf, "Pedido"), "InfPedidoCancelamento");
    // The echoed request is optional: without it the date and status above stand and no error is
    // added.
    if (!inf) return;
    if (auto* a = inf->Attributes().Items(idAttr)) ret.Pedido.InfID.ID = a->Content();
    ret.Pedido.CodigoCancelamento = TextoDe(inf, "CodigoCancelamento");
    if (dfe::TXmlNode* id = Filho(inf, "IdentificacaoNfse")) {
      auto& i = ret.Pedido.IdentificacaoNfse;
      i.Numero = TextoDe(id, "Numero");
      i.Cnpj = TextoDe(id, "Cnpj");
      i.InscricaoMunicipal = TextoDe(id, "InscricaoMunicipal");
      i.CodigoMunicipio = TextoDe(id, "CodigoMunicipio");
    }
  }
};

}  // namespace

// The two factories at the end bring in the provider and the reader defined above; without them
// the FormatoData orders would not be applied to the answers.
const TDescricaoUnidade kSigCorp203{
    .Provedor = "TNFSeProviderSigCorp203", .Cliente = "TNFSeXWebserviceSigCorp203",
    .Escritor = "TNFSeW_SigCorp203", .Leitor = "TNFSeR_SigCorp203", .Padroes = PadroesSigCorp203,
    .Forma = FormaSigCorp203, .Filtro = kFiltroSigCorp, .AjustarEscritor = EscritorSigCorp203,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderSigCorp203>(&o, d);
    },
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_SigCorp203>(p, n);
    }};

const TDescricaoUnidade kSigCorp204{
    .Provedor = "TNFSeProviderSigCorp204", .Cliente = "TNFSeXWebserviceSigCorp204",
    .Escritor = "TNFSeW_SigCorp204", .Leitor = "TNFSeR_SigCorp204", .Padroes = PadroesSigCorp204,
    .Forma = FormaSigCorp204, .Filtro = kFiltroSigCorp, .AjustarEscritor = EscritorSigCorp204};

}  // namespace nfse::provider::unidades
