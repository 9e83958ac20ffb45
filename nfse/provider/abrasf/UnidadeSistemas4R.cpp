// Sistemas4R: ABRASF v2 at 2.00, every operation its own ".Execute" element declaring the operation's
// namespace as its default, the message escaped in Entrada with no header; the test environment's
// operations are other elements with other SOAPActions ("h…", "AH…"). The RPS signed on its inner Rps,
// the batch and the cancellation signed; answers under Resposta.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The batch query lives in another namespace, and its SOAPAction has no "/" after "action".
constexpr std::array<TOperacaoUnidade, 4> kOperacoes4RProducao{{
    {.Servico = RecepcionarSincrono, .Elemento = "RecepcionarLoteRpsSincrono.Execute",
     .Acao = "Abrasf2action/ARECEPCIONARLOTERPSSINCRONO.Execute", .Resposta = "EnviarLoteRpsSincronoResposta",
     .NameSpace = "Abrasf2"},
    {.Servico = ConsultarLote, .Elemento = "ConsultarLoteRps.Execute",
     .Acao = "AbrasfNFSeactionACONSULTARLOTERPS.Execute", .Resposta = "ConsultarLoteRpsResposta",
     .NameSpace = "AbrasfNFSe"},
    {.Servico = ConsultarNFSePorRps, .Elemento = "ConsultarNfsePorRps.Execute",
     .Acao = "Abrasf2action/ACONSULTARNFSEPORRPS.Execute", .Resposta = "ConsultarNfseRpsResposta",
     .NameSpace = "Abrasf2"},
    {.Servico = Cancelar, .Elemento = "CancelarNfse.Execute", .Acao = "Abrasf2action/ACANCELARNFSE.Execute",
     .Resposta = "CancelarNfseResposta", .NameSpace = "Abrasf2"},
}};

constexpr std::array<TOperacaoUnidade, 4> kOperacoes4RHomologacao{{
    {.Servico = RecepcionarSincrono, .Elemento = "hRecepcionarLoteRpsSincrono.Execute",
     .Acao = "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute", .Resposta = "EnviarLoteRpsSincronoResposta",
     .NameSpace = "Abrasf2"},
    {.Servico = ConsultarLote, .Elemento = "hConsultarLoteRps.Execute",
     .Acao = "AbrasfNFSeactionAHCONSULTARLOTERPS.Execute", .Resposta = "ConsultarLoteRpsResposta",
     .NameSpace = "AbrasfNFSe"},
    {.Servico = ConsultarNFSePorRps, .Elemento = "hConsultarNfsePorRps.Execute",
     .Acao = "Abrasf2action/AHCONSULTARNFSEPORRPS.Execute", .Resposta = "ConsultarNfseRpsResposta",
     .NameSpace = "Abrasf2"},
    {.Servico = Cancelar, .Elemento = "hCancelarNfse.Execute", .Acao = "Abrasf2action/AHCANCELARNFSE.Execute",
     .Resposta = "CancelarNfseResposta", .NameSpace = "Abrasf2"},
}};

const TFormaEnvio& Forma4R(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "Resposta",
                                 .Operacoes = kOperacoes4RProducao, .Prefixo = "", .ElementoDados = "Entrada",
                                 .AcaoSemBase = true,
                                 .OperacoesHomologacao = kOperacoes4RHomologacao};
  return forma;
}

constexpr std::array kFiltro4R{TPassoFiltro::RemoverCaracteresDesnecessarios, TPassoFiltro::DecodificarEntidades,
                               TPassoFiltro::RemoverEspacosEntreTags};

void Padroes4R(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.QuebradeLinha = "&lt;br&gt;";
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = true;
  auto& m = p.GetConfigMsgDados();
  m.XmlRps.InfElemento = "Rps";
  m.XmlRps.DocElemento = "Rps";
}

void Escritor4R(TNFSeW_ABRASFv2& w) {
  w.FormatoEmissao = w.FormatoCompetencia = XmlBase::TTipoCampo::tcDatHor;
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

}  // namespace

const TDescricaoUnidade kSistemas4R200{
    .Provedor = "TNFSeProvider4R200", .Cliente = "TNFSeXWebservice4R200", .Escritor = "TNFSeW_Sistemas4R200",
    .Leitor = "TNFSeR_Sistemas4R200", .Padroes = Padroes4R, .Forma = Forma4R, .Filtro = kFiltro4R,
    .AjustarEscritor = Escritor4R};

}  // namespace nfse::provider::unidades
