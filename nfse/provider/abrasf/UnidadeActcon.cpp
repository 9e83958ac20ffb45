// Actcon's municipal systems, ABRASF v2 at 2.01 and 2.02: every namespace and SOAPAction is the
// municipality's registry entry for the environment, the request element declaring the service namespace
// itself and the action the registry's followed by the operation's name; the header says version 1.00
// beside the layout's data version; schemas lie in a folder per municipality and environment. Batches go
// asynchronously; the batch, the cancellation and the substitution are signed.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroActcon{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

const TFormaEnvio& FormaActcon(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = OperacoesParEscapadoSemBarra(), .DoCadastro = true,
                                 .NameSpaceNoElemento = true};
  return forma;
}

bool EmTeste(TNFSeXProvider& p) {
  return p.GetConfigGeral().Ambiente == XmlBase::TTipoAmbiente::taHomologacao;
}

// The data version, the header's 1.00, and the messages in the registry's namespace with one schema file.
void VersaoActcon(TNFSeXProvider& p, const char* versao, const char* esquema) {
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = versao;
  ws.VersaoAtrib = "1.00";
  p.AplicarNameSpaceMensagens((EmTeste(p) ? ws.Homologacao() : ws.Producao()).XMLNameSpace());
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho();
  p.AplicarSchemaUnico(esquema);
}

void PadroesActcon201(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().ModoEnvio = meLoteAssincrono;
  auto& a = p.GetConfigAssinar();
  a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
  VersaoActcon(p, "2.01", "nfse_v201.xsd");
}

void PadroesActcon202(TNFSeXProvider& p, TEstadoUnidade& e) {
  PadroesActcon201(p, e);
  VersaoActcon(p, "2.02", "nfse_v202.xsd");
}

// The folder of the municipality's schemas in the environment, under the system's and version's own.
std::string PastaActcon(TNFSeXProvider& p, const std::string& pasta) {
  const auto barra = [](std::string s) { return s.empty() || s.back() == '/' ? s : s + '/'; };
  return barra(barra(pasta) + p.GetConfigGeral().CodIBGE) + (EmTeste(p) ? "Homologacao/" : "Producao/");
}

void EscritorActcon(TNFSeW_ABRASFv2& w) {
  w.FormatoEmissao = w.FormatoCompetencia = XmlBase::TTipoCampo::tcDat;
  w.TagTomador = "TomadorServico";
}

void EscritorActcon202(TNFSeW_ABRASFv2& w) {
  EscritorActcon(w);
  w.FormatoEmissao = XmlBase::TTipoCampo::tcDatHor;
  w.DivAliq100 = true;
  w.TagTomador = "Tomador";
}

// A municipality whose "DataEmissao" parameter says "Date" takes the emission date without the time.
void DataEmissaoActcon202(TNFSeW_ABRASFv2& w, const TNFSeXConfigParams& params) {
  if (params.ParamTemValor("DataEmissao", "Date")) w.FormatoEmissao = XmlBase::TTipoCampo::tcDat;
}

// The answer without its declaration gets the UTF-8 one back, unless it held a second; an empty answer stays
// empty, to be read as one.
std::string DeclaracaoActcon(std::string r) {
  if (qv::text::Apara(r).empty()) return r;
  const auto i = r.find("<?");
  if (i == std::string::npos || r.find("?>", i + 2) == std::string::npos)
    r.insert(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  return r;
}

}  // namespace

const TDescricaoUnidade kActcon201{
    .Provedor = "TNFSeProviderActcon201", .Cliente = "TNFSeXWebserviceActcon200",
    .Escritor = "TNFSeW_Actcon201", .Leitor = "TNFSeR_Actcon201", .Padroes = PadroesActcon201,
    .Forma = FormaActcon, .Filtro = kFiltroActcon, .AjustarEscritor = EscritorActcon,
    .FiltroProprio = DeclaracaoActcon, .PastaEsquemas = PastaActcon};

const TDescricaoUnidade kActcon202{
    .Provedor = "TNFSeProviderActcon202", .Cliente = "TNFSeXWebserviceActcon200",
    .Escritor = "TNFSeW_Actcon202", .Leitor = "TNFSeR_Actcon202", .Padroes = PadroesActcon202,
    .Forma = FormaActcon, .Filtro = kFiltroActcon, .AjustarEscritor = EscritorActcon202,
    .AjustarEscritorPelosParametros = DataEmissaoActcon202, .FiltroProprio = DeclaracaoActcon,
    .PastaEsquemas = PastaActcon};

}  // namespace nfse::provider::unidades
