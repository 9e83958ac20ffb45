// ISSNet, version 1.00: each message in its own ISSNet namespace with its types under "tc", validated
// against its service's schema, the batch and the cancellation signed; each message, after an XML
// declaration, escaped in xml under an operation element declaring the service namespace as its default,
// the answers under the operation's Result. The issuer's Cnpj of a request goes inside tc:CpfCnpj; the
// cancellation is the signed Pedido under p1:CancelarNfseEnvio. The RPS identifies the provider by
// CpfCnpj, names the service's municipality MunicipioPrestacaoServico and the taker's city and state
// Cidade and Estado, and always writes the rate and the federal taxes.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "engines/core/DFeDateTime.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <array>

namespace nfse::provider::unidades {

namespace {

// Macros rather than constants, because adjacent string literals are joined at compile time and a
// string_view cannot be joined that way. Both are undefined again once the constants below are
// built.
#define QV_ISSNET_HOST "http://www.issnetonline.com.br"
#define QV_ISSNET_VSD QV_ISSNET_HOST "/webserviceabrasf/vsd/"
constexpr std::string_view kTiposComplexos = QV_ISSNET_VSD "tipos_complexos.xsd";
constexpr std::string_view kNameSpaceServico = QV_ISSNET_HOST "/webservice/nfd";
constexpr std::string_view kEsquemaCancelar = QV_ISSNET_VSD "servico_cancelar_nfse_envio.xsd";
// The leading space lets the text follow an element name directly. The same constant is written
// into the Pedido and later searched for and removed, so both uses must keep sharing it character
// for character.
constexpr std::string_view kDeclaracoesCancelamento =
    " xmlns:ts=\"" QV_ISSNET_VSD "tipos_simples.xsd\" xmlns:tc=\"" QV_ISSNET_VSD
    "tipos_complexos.xsd\" xmlns:p1=\"" QV_ISSNET_VSD "servico_cancelar_nfse_envio.xsd\"";
#undef QV_ISSNET_VSD
#undef QV_ISSNET_HOST

// Builds a schema namespace beside tipos_complexos.xsd: the text is cut just after its last slash,
// which is kept, and Arquivo is appended. A change of folder in kTiposComplexos therefore moves
// all the namespaces built here.
std::string Vsd(std::string_view Arquivo) {
  const std::string tipos(kTiposComplexos);
  return tipos.substr(0, tipos.rfind('/') + 1) + std::string(Arquivo);
}

// The operation names are the service's own and differ in case and wording from the layout's, as
// in ConsultaSituacaoLoteRPS against ConsultarSituacaoLoteRpsResposta. The action begins with a
// slash because it is joined to a base that ends without one; the last column is the element that
// wraps the answer.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesISSNet{{
    {TServicoWS::Recepcionar, "RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta",
     "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "ConsultaSituacaoLoteRPS", "/ConsultaSituacaoLoteRPS",
     "ConsultarSituacaoLoteRpsResposta", "ConsultaSituacaoLoteRPSResult"},
    {TServicoWS::ConsultarLote, "ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta",
     "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "ConsultarNFSePorRPS", "/ConsultarNFSePorRPS", "ConsultarNfseRpsResposta",
     "ConsultarNFSePorRPSResult"},
    {TServicoWS::ConsultarNFSe, "ConsultarNfse", "/ConsultarNfse", "ConsultarNfseResposta", "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "CancelarNfse", "/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
}};

// Both environments get the same namespace and action base, so the pairs repeat one value.
const TFormaEnvio kFormaISSNet{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = {},
                               .Operacoes = kOperacoesISSNet,
                               .Prefixo = {},
                               .NameSpace = {kNameSpaceServico, kNameSpaceServico},
                               .BaseAcao = {kNameSpaceServico, kNameSpaceServico},
                               .ElementoDados = "xml"};

// Decoding comes first because the answer arrives as escaped text: until then there is no
// declaration, tag or prefix for the later steps to find.
constexpr std::array kFiltroISSNet{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                   TPassoFiltro::RemoverEspacosEntreTags, TPassoFiltro::RemoverPrefixosDesnecessarios,
                                   TPassoFiltro::RemoverCaracteresDesnecessarios};

constexpr std::string_view kDeclaracaoXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Replaces just the three groups whose element names differ from the version 1 layout; the rest of
// the RPS comes from the base writer.
class TEscritorISSNet : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;

 protected:
  No GerarGrupoPrestador() override {
    auto no = CriarElemento("Prestador");
    const auto& id = NFSe.Prestador.IdentificacaoPrestador;
    // A null result means there is nothing to write, and it must not be appended; the registration
    // below is tested the same way.
    if (auto d = EscreverCpfCnpj(id.CpfCnpj)) no->AppendChild(std::move(d));
    if (auto im = Campo("#35", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal"))
      no->AppendChild(std::move(im));
    return no;
  }
  // The code is reduced to its digits before writing, so a formatted code in the note still fits
  // the seven positions of the field.
  No GerarCampoCodigoMunicipio() override {
    return Campo("#33", "MunicipioPrestacaoServico", 1, 7, 1, qv::text::SoDigitos(NFSe.Servico.CodigoMunicipio),
                 "Código IBGE do município");
  }
  // The returned order is the order in the address: the city's IBGE code, then the state's two
  // letters.
  std::vector<No> GerarListaMunicipioTomador() override {
    const auto& e = NFSe.Tomador.Endereco;
    std::vector<No> l;
    l.push_back(Campo("#43", "Cidade", 7, 7, 0, qv::text::SoDigitos(e.CodigoMunicipio), "Código IBGE do município"));
    l.push_back(Campo("#44", "Estado", 2, 2, 0, e.UF, "Sigla da UF"));
    return l;
  }
};

// A request passes through Response.ArquivoEnvio in stages: the base builds it, CnpjEmCpfCnpj
// rearranges it, it is signed, and ValidarXmlContraSchema gives it its final form. Text covered by
// a signature must not change after the signing stage.
class TProvedorISSNet : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  // Done before signing, so that the signatures cover what is sent.
#define QV_ISSNET_MONTAR(S, R)                                  \
  void MontarPedido##S(R& Response) override {                 \
    TProvedorDeclarativoAbrasfV1::MontarPedido##S(Response);   \
    CnpjEmCpfCnpj(Response);                                   \
  }
  // Each line expands to one override that lets the base build the request and then moves the
  // Cnpj. The cancellation is absent because its own builder writes the Cnpj directly, without the
  // CpfCnpj wrapper.
  QV_ISSNET_MONTAR(Emite, TNFSeEmiteResponse)
  QV_ISSNET_MONTAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
  QV_ISSNET_MONTAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
  QV_ISSNET_MONTAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
  QV_ISSNET_MONTAR(ConsultaNFSe, TNFSeConsultaNFSeResponse)
#undef QV_ISSNET_MONTAR

  // The issuer's Cnpj, the first of the request, goes inside tc:CpfCnpj before the registration; without
  // either the request is refused, naming what is missing, and nothing is sent.
  template <class R>
  void CnpjEmCpfCnpj(R& Response) {
    // The base has already refused the request, so its errors are kept and no second one is added
    // for a message that may not have been built.
    if (Response.Erros.Count() > 0) return;
    std::string& xml = Response.ArquivoEnvio;
    // The tag is matched as literal text, so it depends on the prefix "tc" set in the defaults;
    // another prefix would end in X130 for every request.
    const std::size_t cnpj = xml.find("<tc:Cnpj>");
    if (cnpj == std::string::npos) return AdicionarErro(Response, "X130");
    // The search starts at the Cnpj, so a registration found earlier in the text does not count
    // and the length im - cnpj below cannot go below zero.
    const std::size_t im = xml.find("<tc:InscricaoMunicipal>", cnpj);
    if (im == std::string::npos) return AdicionarErro(Response, "X129");
    // Whatever lies between the two positions is wrapped: Cnpj, InscricaoMunicipal becomes CpfCnpj
    // holding Cnpj, then InscricaoMunicipal. The right side is complete before the assignment, so
    // reading xml while replacing it is sound. Later Cnpj elements, such as those of the RPS in a
    // batch, are left as they are.
    xml = xml.substr(0, cnpj) + "<tc:CpfCnpj>" + xml.substr(cnpj, im - cnpj) + "</tc:CpfCnpj>" + xml.substr(im);
  }

  // The cancellation is its Pedido, declaring the three namespaces its types and root use.
  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    // Joined straight to the element names, so it has to bring its own colon.
    const std::string& T = p.Prefixo2;
    const auto& inf = *Response.InfCancelamento;
    const auto& e = Configuracoes().Geral().Emitente;
    // The content goes in unescaped because it is often markup from an inner call; free text has
    // to be escaped by the caller, as is done for the note number and the cancellation code.
    const auto elemento = [](const std::string& nome, const std::string& conteudo) {
      return "<" + nome + ">" + conteudo + "</" + nome + ">";
    };
    // Tested after stripping, so a registration with no digits at all counts as absent and its
    // element is left out instead of being written empty.
    const std::string im = qv::text::SoDigitos(e.InscMun);
    // The declarations stand on the Pedido itself because it is signed before it has any parent,
    // and the prefixes must already be bound at that moment. The Motivo comes as finished markup
    // and is inserted unchanged.
    Response.ArquivoEnvio =
        "<Pedido" + std::string(kDeclaracoesCancelamento) + "><" + T + "InfPedidoCancelamento" + p.IdAttr + ">" +
        elemento(T + "IdentificacaoNfse",
                 elemento(T + "Numero", qv::text::EscapaHtml(inf.NumeroNFSe)) +
                     elemento(T + "Cnpj", qv::text::SoDigitos(e.CNPJ)) +
                     (im.empty() ? std::string() : elemento(T + "InscricaoMunicipal", im)) +
                     elemento(T + "CodigoMunicipio", GetConfigGeral().CodIBGE)) +
        elemento(T + "CodigoCancelamento", qv::text::EscapaHtml(inf.CodCancelamento)) + p.Motivo + "</" + T +
        "InfPedidoCancelamento></Pedido>";
  }

  // After signing: the cancellation's declarations move to its p1 root, where they stay in scope of what
  // was signed; every other request is validated and goes after its XML declaration.
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override {
    std::string& xml = Response.ArquivoEnvio;
    if (AMetodo == tmCancelarNFSe) {
      // If the exact text is not found, for instance because signing wrote the declarations in
      // another order, the Pedido keeps them. Repeating them on the new root is legal XML, so the
      // message is still well formed.
      const std::size_t i = xml.find(kDeclaracoesCancelamento);
      // Leaves a bare Pedido start tag, since the erased text includes its leading space. The new
      // root binds the same prefixes to the same namespaces, so the signed content resolves as it
      // did before.
      if (i != std::string::npos) xml.erase(i, kDeclaracoesCancelamento.size());
      xml = "<p1:CancelarNfseEnvio" + std::string(kDeclaracoesCancelamento) + ">" + xml + "</p1:CancelarNfseEnvio>";
    } else {
      TProvedorDeclarativoAbrasfV1::ValidarXmlContraSchema(Response, AMetodo);
    }
    // Added last, because a declaration is only legal at the very start of the text and the
    // cancellation has just received a new root. The prefix test avoids a second one, and a
    // request with errors is left as it stands.
    if (Response.Erros.Count() == 0 && !xml.starts_with("<?xml")) xml = std::string(kDeclaracaoXml) + xml;
  }

  // Every setting of the writer is made here for each note, which is why the description below has
  // no AjustarEscritor.
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorISSNet>(*this, aNFSe);
    const auto& params = GetConfigGeral().Params();
    // Two switches in the municipality's parameters can undo the defaults: one leaves the service
    // item as given, the other, read below, keeps the rate as a percentage.
    w->FormatoItemListaServico =
        params.TemParametro("NaoFormatarItemServico") ? filsNaoSeAplica : filsSemFormatacaoSemZeroEsquerda;
    // The parameter is a negative one: when it is absent the rate is divided, so 5 is written as
    // 0.05; when it is present, 5 stays 5.
    w->DivAliq100 = !params.TemParametro("NaoDividir100");
    // One minimum occurrence writes the element even for a zero amount, where it would otherwise
    // be left out.
    w->NrOcorrValorPis = w->NrOcorrValorCofins = w->NrOcorrValorInss = w->NrOcorrValorIr = w->NrOcorrValorCsll =
        w->NrOcorrValorIss = w->NrOcorrAliquota = 1;
    w->PrefixoPadrao = "tc";
    return w;
  }
};

}  // namespace

const TDescricaoUnidadeV1 kISSNet{
    .Unidade = {.Provedor = "TNFSeProviderISSNet",
                .Cliente = "TNFSeXWebserviceISSNet",
                .Escritor = "TNFSeW_ISSNet",
                .Leitor = "TNFSeR_ISSNet",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador.clear();
                      auto& m = p.GetConfigMsgDados();
                      // Must agree with the writer's PrefixoPadrao, with the prefix declared for
                      // the cancellation and with the literal tags CnpjEmCpfCnpj looks for.
                      m.PrefixoTS = "tc";
                      m.XmlRps.xmlns = std::string(kTiposComplexos);
                      // The namespace of each service ends in the name of its schema file, so
                      // these values and the schema names further down have to change together.
                      m.LoteRps.xmlns = Vsd("servico_enviar_lote_rps_envio.xsd");
                      m.ConsultarSituacao.xmlns = Vsd("servico_consultar_situacao_lote_rps_envio.xsd");
                      m.ConsultarLote.xmlns = Vsd("servico_consultar_lote_rps_envio.xsd");
                      m.ConsultarNFSeRps.xmlns = Vsd("servico_consultar_nfse_rps_envio.xsd");
                      m.ConsultarNFSe.xmlns = Vsd("servico_consultar_nfse_envio.xsd");
                      // The same address is bound to p1 in kDeclaracoesCancelamento, the root the
                      // cancellation is finally sent under.
                      m.CancelarNFSe.xmlns = std::string(kEsquemaCancelar);
                      m.ConsultarLinkNFSe.xmlns = Vsd("servico_consultar_url_visualizacao_nfse_serie_envio.xsd");
                      auto& a = p.GetConfigAssinar();
                      // The RPS inside the batch gets no signature of its own from these defaults;
                      // the batch's covers it.
                      a.LoteRps = a.CancelarNFSe = true;
                      // Sets one value for all services, so it has to come before the individual
                      // names; placed after them it would overwrite every one.
                      p.AplicarSchemaUnico("***");
                      auto& s = p.GetConfigSchemas();
                      s.Recepcionar = "servico_enviar_lote_rps_envio.xsd";
                      s.ConsultarSituacao = "servico_consultar_situacao_lote_rps_envio.xsd";
                      s.ConsultarLote = "servico_consultar_lote_rps_envio.xsd";
                      s.ConsultarNFSeRps = "servico_consultar_nfse_rps_envio.xsd";
                      s.ConsultarNFSe = "servico_consultar_nfse_envio.xsd";
                      s.CancelarNFSe = "servico_cancelar_nfse_envio.xsd";
                      s.ConsultarLinkNFSe = "servico_consultar_url_visualizacao_nfse_serie_envio.xsd";
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaISSNet; },
                .Filtro = kFiltroISSNet},
};

void RegistrarISSNet() {
  TNFSeXProviderManager::RegistrarFabrica(kISSNet.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    // Creates this file's own provider class, because the rearranged Cnpj and the cancellation's
    // new root cannot be expressed in the description alone.
    return TNFSeXProvider::Criar<TProvedorISSNet>(&o, kISSNet);
  });
}

}  // namespace nfse::provider::unidades

// ISSNet, version 2.04: the ABRASF v2 messages, nearly all signed, header and message as markup in the
// pair; the queries wrap their criteria in a Pedido, the cancellation names the system's test municipality
// outside production.
namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The answer to the substitution is looked for under SubstituirNfseResult, the one root here that
// does not end in Resposta.
constexpr std::array<TOperacaoUnidade, 11> kOperacoesISSNet204{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta"},
    {GerarNFSe, "nfse:GerarNfse", "/GerarNfse", "GerarNfseResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "/ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {ConsultarLinkNFSe, "nfse:ConsultarUrlNfse", "/ConsultarUrlNfse", "ConsultarUrlNfseResposta"},
    {Cancelar, "nfse:CancelarNfse", "/CancelarNfse", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "/SubstituirNfse", "SubstituirNfseResult"},
}};

// The form is built at the first call and shared by all later ones, so the returned reference
// stays valid; the unit's state plays no part in it.
const TFormaEnvio& FormaISSNet204(const TEstadoUnidade&) {
  // ParComoMarcacao changes what ParEscapado would do: header and message keep their place as a
  // pair but go in as XML elements, not as escaped text.
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {},
                                 .Operacoes = kOperacoesISSNet204, .SoResposta = true, .ParComoMarcacao = true};
  return forma;
}

// A decoded "&" of a text is escaped again, so that the answer stays well formed.
constexpr std::array kFiltroISSNet204{TPassoFiltro::DecodificarEntidades, TPassoFiltro::EscaparEComercial,
                                      TPassoFiltro::RemoverEspacosEntreTags,
                                      TPassoFiltro::RemoverCaracteresDesnecessarios};

// The municipality the system's test environment takes every cancellation for.
constexpr std::string_view kMunicipioDeTeste = "5002704";

void PadroesISSNet204(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  // The doubled backslashes make this four literal characters, a backslash and s, then a backslash
  // and n, not a space and a line feed.
  g.QuebradeLinha = "\\s\\n";
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.ServicosDisponibilizados().ConsultarLinkNfse = true;
  auto& a = p.GetConfigAssinar();
  // One chained assignment turns all of these on. Among the services in the table, the batch query
  // is the one with no signature switched on here.
  a.Rps = a.LoteRps = a.ConsultarNFSeRps = a.ConsultarNFSePorFaixa = a.ConsultarNFSeServicoPrestado =
      a.ConsultarNFSeServicoTomado = a.ConsultarLinkNFSe = a.CancelarNFSe = a.RpsGerarNFSe = a.SubstituirNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = "2.04";
  // The data version and the version attribute differ on purpose of the layout: 2.04 names the
  // message data, 1.00 goes in the attribute. Both are set before the header is built below.
  ws.VersaoAtrib = "1.00";
  auto& m = p.GetConfigMsgDados();
  m.DadosCabecalho = p.MontarCabecalho({});
  m.GerarPrestadorLoteRps = true;
}

// The occurrence counts steer the writer: -1 leaves an element out, 0 writes it only when it has a
// value, 1 always writes it. These are the values for an ordinary note; TEscritorISSNet204 raises
// some of them for particular ones.
void EscritorISSNet204(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrCodTribMun_1 = w.NrOcorrCodigoNBS = w.NrOcorrInformacoesComplemetares = 0;
  // The layout has two places for the description and the municipality. Turning the first off and
  // the second on moves each element without writing it twice.
  w.NrOcorrDiscriminacao_1 = w.NrOcorrCodigoMunic_1 = -1;
  w.NrOcorrDiscriminacao_2 = w.NrOcorrCodigoMunic_2 = 1;
  w.NrOcorrCodigoPaisServico = w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

// Holds the adjustments that depend on the note's content, which EscritorISSNet204 cannot make
// because it receives the writer alone.
class TEscritorISSNet204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

  bool GerarXml() override {
    // A foreign taker's country goes in the service; a Simples Nacional optant or individual micro-entrepreneur
    // writes the rate and the ISS value where the municipality asks for them.
    const auto& e = NFSe.Tomador.Endereco;
    // Either sign is enough: the municipality code 9999999 or the state EX. The country, otherwise
    // suppressed with -1, is then written.
    if (qv::text::SoDigitos(e.CodigoMunicipio) == "9999999" || e.UF == "EX") NrOcorrCodigoPaisServico = 1;
    if (NFSe.OptanteSimplesNacional == snSim || NFSe.RegimeEspecialTributacao == retMicroempresarioIndividual) {
      const auto& params = FpAOwner.ConfigGeral().Params();
      // The two parameters are independent, so a municipality may ask for the rate, the ISS value,
      // both or neither; without a parameter the count keeps its earlier value.
      if (params.TemParametro("TagAliquotaObrigSN")) NrOcorrAliquota = 1;
      if (params.TemParametro("TagValorISSObrigSN")) NrOcorrValorIss = 1;
    }
    // Called last because the base writer reads the counts while it generates; changes made
    // afterwards would have no effect on the XML.
    return TNFSeW_ABRASFv2::GerarXml();
  }
};

class TProvedorISSNet204 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  // Replaces only the descriptions worded differently here; no3 and any other value fall through
  // to the base text.
  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) override {
    switch (t) {
      case no1: return "1 - Exigível";
      case no2: return "2 - Não Incidência";
      case no4: return "4 - Exportação";
      case no5: return "5 - Imunidade";
      case no6: return "6 - Exigibilidade Suspensa por Decisão Judicial";
      case no7: return "7 - Exigibilidade Suspensa por Processo Administrativo";
      default: return TProvedorDeclarativoAbrasfV2::NaturezaOperacaoDescricao(t);
    }
  }

 protected:
  void EmbrulharPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         const TNFSeParamsResponse& p) override {
    // Number, series and type come from the caller as free text, so a character such as an
    // ampersand must be escaped before it joins the markup.
    const auto x = [](const std::string& s) { return qv::text::EscapaHtml(s); };
    Response.ArquivoEnvio =
        "<ConsultarNfseRpsEnvio" + p.NameSpace + "><Pedido>" +
        Elemento("IdentificacaoRps", Elemento("Numero", x(Response.NumeroRps)) + Elemento("Serie", x(Response.SerieRps)) +
                                         Elemento("Tipo", x(Response.TipoRps))) +
        Elemento("Prestador", MontarIdentificacaoEmitente({})) + "</Pedido></ConsultarNfseRpsEnvio>";
  }

  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    const auto& inf = *Response.InfCancelamento;
    // Only environment 1, production, uses the configured municipality; any other value sends
    // 5002704, whatever the issuer's city.
    const std::string municipio =
        Ambiente() == 1 ? std::to_string(Configuracoes().Geral().CodigoMunicipio()) : std::string(kMunicipioDeTeste);
    // The order is fixed by the concatenation: number, series, issuer, municipality, verification
    // code. Series and verification code arrive as complete elements, or as nothing when they do
    // not apply.
    const std::string identificacao = Elemento("Numero", qv::text::EscapaHtml(inf.NumeroNFSe)) + p.Serie +
                                      MontarIdentificacaoEmitente({}) + Elemento("CodigoMunicipio", municipio) +
                                      p.CodigoVerificacao;
    Response.ArquivoEnvio = "<CancelarNfseEnvio" + p.NameSpace + "><Pedido><InfPedidoCancelamento" + p.IdAttr +
                            p.NameSpace2 + ">" + Elemento("IdentificacaoNfse", identificacao) +
                            Elemento("CodigoCancelamento", qv::text::EscapaHtml(inf.CodCancelamento)) + p.Motivo +
                            "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>";
  }

  // The view-link query: the issuer and a selection are required before anything is built.
  void MontarPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override {
    // A note number is enough by itself. Without one, an RPS number, a competence or an emission
    // date is needed, zero meaning not given. RPS 15 with no series stops at X103, and with a
    // series but no type at X104, even if a date was also given, because the RPS would take
    // precedence over it.
    const auto& e = Configuracoes().Geral().Emitente;
    const auto& inf = *Response.InfConsultaLinkNFSe;
    if (e.CNPJ.empty()) return AdicionarErro(Response, "X130");
    if (e.InscMun.empty()) return AdicionarErro(Response, "X129");
    if (inf.NumeroNFSe.empty()) {
      if (inf.NumeroRps == 0 && inf.Competencia == 0 && inf.DtEmissao == 0) return AdicionarErro(Response, "X108");
      if (inf.NumeroRps != 0 && inf.SerieRps.empty()) return AdicionarErro(Response, "X103");
      if (inf.NumeroRps != 0 && inf.TipoRps.empty()) return AdicionarErro(Response, "X104");
    }
    // Pages count from one, so zero means that none was chosen.
    if (inf.Pagina == 0) return AdicionarErro(Response, "X132");
    EmbrulharPedidoConsultaLinkNFSe(Response, ParametrosDe(GetConfigMsgDados().ConsultarLinkNFSe));
  }

  void EmbrulharPedidoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    const auto& inf = *Response.InfConsultaLinkNFSe;
    const auto x = [](const std::string& s) { return qv::text::EscapaHtml(s); };
    // Both ends are written as plain dates, without time; a single day is expressed by passing the
    // same date twice, as the emission date does.
    const auto periodo = [](const char* nome, dfe::TDateTime de, dfe::TDateTime ate) {
      return Elemento(nome, Elemento("DataInicial", dfe::FormatDateTime("yyyy-mm-dd", de)) +
                                Elemento("DataFinal", dfe::FormatDateTime("yyyy-mm-dd", ate)));
    };
    // One criterion only is sent, the first present in this order: note number, RPS, emission
    // date, competence. The checks in MontarPedidoConsultaLinkNFSe ensure that at least one is
    // there.
    std::string selecao;
    if (!inf.NumeroNFSe.empty()) {
      selecao = Elemento("NumeroNfse", x(inf.NumeroNFSe));
    } else if (inf.NumeroRps != 0) {
      selecao = Elemento("IdentificacaoRps", Elemento("Numero", std::to_string(inf.NumeroRps)) +
                                                 Elemento("Serie", x(inf.SerieRps)) + Elemento("Tipo", x(inf.TipoRps)));
    } else if (inf.DtEmissao != 0) {
      selecao = periodo("PeriodoEmissao", inf.DtEmissao, inf.DtEmissao);
    } else if (inf.Competencia != 0) {
      // The month of the competence, ending today where its last day is still to come.
      const auto d = dfe::DecodeDateTime(inf.Competencia);
      const dfe::TDateTime inicio = dfe::EncodeDate(d.ano, d.mes, 1);
      // The last day is the day before the first of the next month, which gives 28 or 29 for
      // February with no table of lengths. December is handled apart because month 13 does not
      // exist.
      const dfe::TDateTime fim = d.mes == 12 ? dfe::EncodeDate(d.ano, 12, 31) : dfe::EncodeDate(d.ano, d.mes + 1, 1) - 1;
      // For the current month, asked on the 10th, the period runs from the 1st to the 10th; for a
      // past month the last day is the earlier of the two and stands.
      selecao = periodo("PeriodoCompetencia", inicio, std::min(fim, dfe::DatePart(dfe::Agora())));
    }
    Response.ArquivoEnvio = "<ConsultarUrlNfseEnvio" + p.NameSpace + "><Pedido>" +
                            Elemento("Prestador", MontarIdentificacaoEmitente({})) + selecao +
                            Elemento("Pagina", std::to_string(inf.Pagina)) + "</Pedido></ConsultarUrlNfseEnvio>";
  }

  // A reply is a success when its root holds ListaLinks; each Links gives a summary, the response's own
  // fields those of the first that carries a link. A summary without IdentificacaoRps has no RPS number.
  void LerRespostaConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override {
    using abrasf::Filho;
    using abrasf::TextoDe;
    if (Response.ArquivoRetorno.empty()) {
      AdicionarErro(Response, "X201");
      Response.Sucesso = false;
      return;
    }
    // A malformed answer makes the parser throw; the exception is turned into an X999 error so
    // that the caller gets a failed response and not an exception.
    try {
      dfe::TXmlDocument doc;
      doc.LoadFromXml(Response.ArquivoRetorno);
      dfe::TXmlNode* lista = Filho(doc.Root(), "ListaLinks");
      if (!lista) {
        ColetarMensagens(doc.Root(), Response, "ListaMensagemRetorno", "MensagemRetorno");
      } else {
        int lidos = 0;
        for (auto* links : lista->Childrens().FindAllAnyNs("Links")) {
          // Counted before its content is examined, so X203 below means that the list holds no
          // Links at all.
          ++lidos;
          dfe::TXmlNode* nfse = Filho(links, "IdentificacaoNfse");
          if (!nfse) break;
          dfe::TXmlNode* rps = Filho(links, "IdentificacaoRps");
          auto& r = Response.Resumos.New();
          r.NumeroNota = TextoDe(nfse, "Numero");
          r.NumeroRps = TextoDe(rps, "Numero");
          r.SerieRps = TextoDe(rps, "Serie");
          r.Link = TextoDe(links, "UrlVisualizacaoNfse");
          // The response's fields are rewritten until a link is found. If the first summary has no
          // link and the second has one, the second's values replace the first's and a third
          // changes nothing.
          if (Response.Link.empty()) {
            Response.NumeroNota = r.NumeroNota;
            Response.NumeroRps = r.NumeroRps;
            Response.SerieRps = r.SerieRps;
            Response.Link = r.Link;
          }
        }
        if (lidos == 0) AdicionarErro(Response, "X203");
      }
    } catch (const std::exception& ex) {
      AdicionarErro(Response, "X999", std::string("Erro de Conexão: ") + ex.what());
    }
    // Success is derived from the error list alone, so an error added at any earlier stage of this
    // response also makes it false.
    Response.Sucesso = Response.Erros.Count() == 0;
  }

  void EmbrulharPedidoConsultaNFSePorFaixa(TNFSeConsultaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = ConsultaEmPedido(Response, p, "ConsultarNfseFaixaEnvio", "Prestador");
  }
  void EmbrulharPedidoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                  const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = ConsultaEmPedido(Response, p, "ConsultarNfseServicoPrestadoEnvio", "Prestador");
  }
  // The issuer is named as Consulente here, since in a query of services taken it is the taker who
  // asks and not the provider.
  void EmbrulharPedidoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response,
                                                const TNFSeParamsResponse& p) override {
    Response.ArquivoEnvio = ConsultaEmPedido(Response, p, "ConsultarNfseServicoTomadoEnvio", "Consulente");
  }

 private:
  // A query's provider block, criteria and page inside the Pedido the system wants.
  std::string ConsultaEmPedido(TNFSeConsultaNFSeResponse& Response, const TNFSeParamsResponse& p, const char* raiz,
                               const char* grupo) {
    // The criteria in p.Xml are already markup and are inserted unchanged between the issuer's
    // block and the page. The raiz name both opens and closes the message, so each caller supplies
    // it once.
    return std::string("<") + raiz + p.NameSpace + "><Pedido>" + Elemento(grupo, MontarIdentificacaoEmitente({})) +
           p.Xml + Elemento("Pagina", std::to_string(Response.InfConsultaNFSe->Pagina)) + "</Pedido></" + raiz + ">";
  }
  // Static, so the lambda in the link query can call it without capturing the object. Content is
  // not escaped, and empty content still yields the element, so optional elements must be left out
  // by the caller.
  static std::string Elemento(const std::string& nome, const std::string& conteudo) {
    return "<" + nome + ">" + conteudo + "</" + nome + ">";
  }
};

}  // namespace

const TDescricaoUnidade kISSNet204{
    .Provedor = "TNFSeProviderISSNet204", .Cliente = "TNFSeXWebserviceISSNet204",
    .Escritor = "TNFSeW_ISSNet204", .Leitor = "TNFSeR_ISSNet204", .Padroes = PadroesISSNet204,
    .Forma = FormaISSNet204, .Filtro = kFiltroISSNet204, .AjustarEscritor = EscritorISSNet204,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      // The writer's class is replaced here, while its fixed settings remain in EscritorISSNet204.
      return std::make_unique<TEscritorISSNet204>(p, n);
    },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      // The description arrives as a parameter, so the provider works with the one it was created
      // from.
      return TNFSeXProvider::Criar<TProvedorISSNet204>(&o, d);
    }};

}  // namespace nfse::provider::unidades
