// ISSGoiania: Goiânia's reduced ABRASF v2 dialect at 2.00, with two services only, the issue of one RPS
// (GerarNfse) and the query by RPS. The whole issue request is signed and its signature then moved inside
// the Rps, right behind the declaration; every message travels escaped in one ArquivoXML element of a
// "ws" operation. The answers are read by readers of its own, "L000" is an alert, and the municipalities
// of the returned addresses are the system's own codes, named by "CidadesISSGoiania.txt" beside the
// program instead of the municipality registry.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraDaUnidade.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

#include <array>
#include <fstream>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;
using abrasf::Filho;
using abrasf::TextoDe;
using No = dfe::TXmlNode;

// The system's schema namespace, on every message, and its service namespace, the SOAPAction base.
constexpr std::string_view kEsquemaISSGoiania = "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd";
constexpr std::string_view kServicoISSGoiania = "http://nfse.goiania.go.gov.br/ws/";

// Each answer under the operation's own "Result".
constexpr std::array<TOperacaoUnidade, 2> kOperacoesISSGoiania{{
    {GerarNFSe, "nfse:GerarNfse", "GerarNfse", "GerarNfseResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfseRps", "ConsultarNfseRps", "ConsultarNfseRpsResposta"},
}};

const TFormaEnvio& FormaISSGoiania(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = {},
                                 .Operacoes = kOperacoesISSGoiania, .Prefixo = "ws",
                                 .NameSpace = {kServicoISSGoiania, kServicoISSGoiania},
                                 .BaseAcao = {kServicoISSGoiania, kServicoISSGoiania}, .ElementoDados = "ws:ArquivoXML"};
  return forma;
}

constexpr std::array kFiltroISSGoiania{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                       TPassoFiltro::RemoverEspacosEntreTags};

void PadroesISSGoiania(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.QuebradeLinha = "\\s\\n";
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.CancelarNfse = s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.LoteGerarNFSe = true;
  a.IncluirURI = false;
  p.AplicarNameSpaceMensagens(std::string(kEsquemaISSGoiania));
  // The schema is named, but the system's messages are never validated against it.
  p.AplicarSchemaUnico("nfse_gyn_v02.xsd");
  p.GetConfigSchemas().Validar = false;
}

void EscritorISSGoiania(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.NrOcorrCodTribMun_1 = 1;
  w.NrOcorrValorIss = w.NrOcorrDescCond = w.NrOcorrRespRetencao = w.NrOcorrCodigoCNAE = w.NrOcorrMunIncid = -1;
  w.NrOcorrIssRetido = w.NrOcorrItemListaServico = w.NrOcorrExigibilidadeISS = w.NrOcorrCompetencia =
      w.NrOcorrOptanteSimplesNacional = w.NrOcorrIncentCultural = -1;
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

// "rps", the RPS number's digits (its leading zeros kept) and the series as written.
std::string IdRpsISSGoiania(INFSeXProvider&, const TNFSe& n) {
  return "rps" + qv::text::SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
}

// The issue request signed whole goes with its signature as the last child of the Rps, after the
// declaration; what followed the declaration gives way to the Rps and request closing tags.
void RearranjarISSGoiania(TMotorNFSeX&, TNFSeWebserviceResponse& r, TMetodo m) {
  if (m != tmGerar) return;
  std::string& x = r.ArquivoEnvio;
  const auto inicio = x.find("<Signature");
  const auto fim = inicio == std::string::npos ? inicio : x.find("</Signature>", inicio);
  if (fim == std::string::npos) return;
  const std::string assinatura = x.substr(inicio, fim + std::string_view("</Signature>").size() - inicio);
  qv::text::TrocaTodos(x, assinatura, "");
  constexpr std::string_view declaracao = "</InfDeclaracaoPrestacaoServico>";
  const auto d = x.find(declaracao);
  if (d == std::string::npos) return;
  x = x.substr(0, d + declaracao.size()) + assinatura + "</Rps></GerarNfseEnvio>";
}

// The RPS identification of a returned note: in its declaration's RPS, or directly in the declaration.
No* IdentificacaoRps(No* infNfse) {
  No* declaracao = Filho(infNfse, "DeclaracaoPrestacaoServico");
  if (No* id = Filho(declaracao, "IdentificacaoRps")) return id;
  return Filho(Filho(Filho(declaracao, "InfDeclaracaoPrestacaoServico"), "Rps"), "IdentificacaoRps");
}

// The layout's reader with the addresses as the system gives them: the street from Endereco alone, and
// the municipality named through the file beside the program, whose codes are the system's own.
class TNFSeR_ISSGoiania200 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;

 protected:
  void LerGrupoEnderecoPrestador(No* n, const std::string& NomeElemento) override {
    TNFSeR_ABRASFv2::LerGrupoEnderecoPrestador(n, NomeElemento);
    if (No* g = Filho(n, NomeElemento.c_str())) DoArquivo(g, NFSe.Prestador.Endereco);
  }
  void LerGrupoEnderecoTomador(No* n) override {
    TNFSeR_ABRASFv2::LerGrupoEnderecoTomador(n);
    if (No* g = Filho(n, "Endereco")) DoArquivo(g, NFSe.Tomador.Endereco);
  }

 private:
  void DoArquivo(No* g, TEndereco& e) const {
    if (Texto(g, "Endereco").empty() && e.Endereco == Texto(g, "Logradouro")) e.Endereco.clear();
    std::string uf;
    BuscarMunicipioNoArquivoISSGoiania(Texto(g, "CodigoMunicipio"), uf, e.xMunicipio);
    // A foreign taker keeps the "EX" its foreign address gave.
    if (e.UF == "EX") return;
    e.UF = Texto(g, "Uf");
    if (e.UF.empty()) e.UF = uf;
  }
};

class TNFSeProviderISSGoiania200 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(R, "DataRecebimento"), FpFormatoDataRecebimento));
      Response.Protocolo = TextoDe(R, "Protocolo");
      if (Response.ModoEnvio != meLoteSincrono && Response.ModoEnvio != meUnitario) return;
      No* lista = Filho(R, "ListaNfse");
      if (!lista) return AdicionarErro(Response, "X202");
      ColetarMensagens(lista, Response, "ListaMensagemRetorno", "MensagemRetorno");
      const auto comps = lista->Childrens().FindAllAnyNs("CompNfse");
      if (comps.empty()) return AdicionarErro(Response, "X203");
      for (No* c : comps) {
        No* inf = Filho(Filho(c, "Nfse"), "InfNfse");
        if (!inf) return;
        Response.NumeroNota = TextoDe(inf, "Numero");
        Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
        No* rps = IdentificacaoRps(inf);
        if (!rps) return;
        Guardar(Componente().NotasFiscais().FindByRps(TextoDe(rps, "Numero")), c);
      }
    });
  }

 protected:
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override {
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      No* c = Filho(R, "CompNfse");
      if (!c) return AdicionarErro(Response, "X203");
      if (No* canc = Filho(c, "NfseCancelamento")) {
        if (No* conf = Filho(canc, "Confirmacao"))
          Response.DataCanc = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(conf, "DataHora"), FpFormatoDataHora));
        Response.DescSituacao = "Nota Cancelada";
      }
      if (!Filho(c, "Nfse")) return AdicionarErro(Response, "X203");
      No* inf = Filho(Filho(c, "Nfse"), "InfNfse");
      if (!inf) return;
      Response.NumeroNota = TextoDe(inf, "Numero");
      Response.CodigoVerificacao = TextoDe(inf, "CodigoVerificacao");
      Response.Data = dfe::ParaDataHora(XmlBase::ObterConteudoTag(Filho(inf, "DataEmissao"), FpFormatoDataEmissao));
      No* rps = IdentificacaoRps(inf);
      GravarArquivoNota(GuardarNotaRetornada(Response.NumeroNota, rps ? TextoDe(rps, "Numero") : std::string(),
                                             c->OuterXml()));
    });
  }

 private:
  void Guardar(TNotaFiscal* nota, No* c) { GravarArquivoNota(GuardarXmlNotaRetornada(nota, c->OuterXml())); }
};

}  // namespace

void BuscarMunicipioNoArquivoISSGoiania(const std::string& Codigo, std::string& UF, std::string& Nome) {
  Nome.clear();
  std::ifstream arquivo(dfe::PastaDoPrograma() + "CidadesISSGoiania.txt");
  if (!arquivo || Codigo.empty()) return;
  // The system's codes carry one leading digit more than the file's.
  const std::string chave = Codigo.substr(1);
  for (std::string linha; std::getline(arquivo, linha);) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const auto a = linha.find(';');
    if (a == std::string::npos || linha.compare(0, a, chave) != 0 || a != chave.size()) continue;
    const auto b = linha.find(';', a + 1);
    Nome = qv::text::Apara(linha.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    UF = b == std::string::npos ? std::string() : std::string(qv::text::Apara(linha.substr(b + 1)));
    return;
  }
}

const TDescricaoUnidade kISSGoiania200{
    .Provedor = "TNFSeProviderISSGoiania200", .Cliente = "TNFSeXWebserviceISSGoiania200",
    .Escritor = "TNFSeW_ISSGoiania200", .Leitor = "TNFSeR_ISSGoiania200", .Padroes = PadroesISSGoiania,
    .Forma = FormaISSGoiania, .Filtro = kFiltroISSGoiania, .AjustarEscritor = EscritorISSGoiania,
    .IdRps = IdRpsISSGoiania, .CodigoAlerta = "L000", .AposValidar = RearranjarISSGoiania,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderISSGoiania200>(&o, d);
    },
    .NovoLeitor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeR_ABRASFv2> {
      return std::make_unique<TNFSeR_ISSGoiania200>(p, n);
    }};

}  // namespace nfse::provider::unidades
