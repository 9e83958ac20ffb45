#pragma once
// The classic engine's provider rules as one constant row per municipal system: the layout and version
// family, how its notes write rates, dates, the service-list item and the withheld ISS, and which
// groups the readers take for it. The readers (and later the writers and web services) ask the row
// instead of testing provider names where they work, so a system's particularities are read in one
// place. Rows are built once, at compile time, from the rule lists of ProvedorTracos.cpp.

#include "nfse/classic/pnfsConversao.h"

#include <string_view>

namespace nfse::classic {

// How the service-list item is written after its digits are read ("07.01" is the general form).
enum class FormaItemLista : std::uint8_t { Ponto, PontoSemZero, QuatroDigitos, Inteiro };
// How the withheld-ISS flag is read back.
enum class LeituraIssRetido : std::uint8_t { Geral, Centi, Adm };
// What the reply cleaning removes beyond the namespace prefixes.
enum class LimpezaRetorno : std::uint8_t { Nenhuma, CdataEReais, SemTcTs, Https };
// The element of the note header that carries the note's web address.
enum class TagLink : std::uint8_t { Nenhuma, LinkVisualizacaoNfse, LinkNota, UrlNfse };
// How "DataEmissao" of the note header is read.
enum class FormaDataEmissao : std::uint8_t { DataHora, Data, DiaMesAnoHora, Variavel, Adm };
// How "Competencia" is kept: as read, or a date rewritten as text in one of the provider's forms.
enum class FormaCompetencia : std::uint8_t { Texto, DataHoraTexto, DataTexto, AnoBarraMes, MesPorExtenso };

// Writers: whether an element of the layout is optional, required or not written at all.
enum class Presenca : std::uint8_t { Opcional, Obrigatorio, Ausente };
// When a required-or-optional element turns required.
enum class QuandoObrigatorio : std::uint8_t { Nunca, Sempre, SeOptanteSN, SeNaoOptanteSN };
// Where the withheld ISS amount sits among the ABRASF v1 values.
enum class PosicaoIssRetido : std::uint8_t { AposIss, AposLiquido, Ausente };
// How the ABRASF v1 writer takes the service-list item.
enum class ItemListaEscrito : std::uint8_t { Como, Digitos, SemZeroInicial, Ausente };
// Which of the CNAE / municipal taxation code pairs the ABRASF v1 service carries.
enum class CodigosServico : std::uint8_t { CnaeETributacao, TributacaoECnaeAntesDaDiscriminacao, Nenhum };
// The payment-condition group of the ABRASF v1 writer.
enum class CondicaoPagamentoEscrita : std::uint8_t { Nenhuma, ComCondicao, SoParcelas };

struct ProvedorTracos {
  TLayOutXML layout = loNone;
  TVersaoNFSe versao = ve100;

  FormaItemLista itemLista = FormaItemLista::Ponto;
  // The item comes from "CodigoTributacaoMunicipio" whatever "ItemListaServico" says.
  bool itemDoCodigoTributacao = false;
  LeituraIssRetido leituraIssRetido = LeituraIssRetido::Geral;
  LimpezaRetorno limpezaRetorno = LimpezaRetorno::Nenhuma;

  // Note header and the frame around the layout readers.
  TagLink tagLink = TagLink::Nenhuma;
  FormaDataEmissao dataEmissao = FormaDataEmissao::DataHora;
  bool dhRecebimentoDaEmissao = false;
  // "DataEmissaoRps" as day/month/year text, or in the system's date form.
  bool dataEmissaoRpsDiaMesAno = false;
  bool dataEmissaoRpsSistema = false;
  FormaCompetencia competenciaCabecalho = FormaCompetencia::Texto;
  bool incentivoFiscalNoCabecalho = false;
  bool semNfseSubstituida = false;
  // A cancellation group marks the note cancelled only when it gives a date.
  bool cancelamentoExigeData = false;
  bool dataHoraCancelamentoDiaMesAno = false;
  bool statusAposLeitura = false;
  bool grupoRetornoConsultaRPS = false;

  // ABRASF v1.
  bool aliquotaX100RpsV1 = false;
  bool aliquotaX100NfseV1 = false;
  bool itensServicoV1 = false;
  bool parcelasV1 = false;
  bool municipioPrestacaoNfseV1 = false;
  bool numeroRpsNoCabecalhoV1 = false;

  // ABRASF v1 writer.
  bool defTiposDoServicoEnviarV1 = false;
  bool semDefTiposV1 = false;
  bool rpsSemAtributoV1 = false;
  // The RPS identifier is "rps" + the number's digits instead of the digits + the series.
  bool idRpsComPrefixoV1 = false;
  // The Id attribute of InfRps takes the RPS number as typed.
  bool idInfRpsPeloNumeroV1 = false;
  bool semRegimeEspecialV1 = false;
  bool semOptanteEIncentivadorV1 = false;
  bool outrasInformacoesV1 = false;
  // The deductions, PIS, COFINS, INSS, IR, CSLL and ISS amounts are required.
  bool valoresObrigatoriosV1 = false;
  bool valorTotalRecebidoV1 = false;
  PosicaoIssRetido issRetidoV1 = PosicaoIssRetido::AposIss;
  bool outrasRetencoesObrigatoriasV1 = false;
  Presenca baseCalculoV1 = Presenca::Opcional;
  QuandoObrigatorio aliquotaObrigatoriaV1 = QuandoObrigatorio::Nunca;
  bool aliquotaDuasCasasV1 = false;
  bool semValorLiquidoV1 = false;
  bool descontosObrigatoriosV1 = false;
  ItemListaEscrito itemListaV1 = ItemListaEscrito::Como;
  CodigosServico codigosServicoV1 = CodigosServico::CnaeETributacao;
  bool informacoesComplementaresV1 = false;
  bool prestadorPorCpfCnpjV1 = false;
  bool inscricaoEstadualTomadorV1 = false;
  bool identificacaoTomadorSempreV1 = false;
  // The taker's town and state are "Cidade" and "Estado".
  bool cidadeEstadoV1 = false;
  // E-mail and phone follow the taker's address, required, with no "Contato" group.
  bool contatoSemGrupoV1 = false;
  CondicaoPagamentoEscrita condicaoPagamentoV1 = CondicaoPagamentoEscrita::Nenhuma;

  // ABRASF v2.
  FormaCompetencia competenciaRpsV2 = FormaCompetencia::Texto;
  FormaCompetencia competenciaNfseV2 = FormaCompetencia::Texto;
  bool admV2 = false;
  bool producaoNaDeclaracao = false;
  bool exigibilidadeSemISS = false;
  bool prestadorPorCpfCnpjRpsV2 = false;
  bool prestadorPorCpfCnpjNfseV2 = false;
  bool razaoSocialNoPrestadorNfseV2 = false;
  bool issRetidoDoValorIssRpsV2 = false;
  bool issRetidoDoValorIssNfseV2 = false;
  bool valoresNfseNoServico = false;
  bool itensPorServico = false;
  bool idNaDeclaracao = false;
  bool semGrupoRps = false;
  bool numeroRpsNoInfNfse = false;
  bool dataEmissaoRpsVariavel = false;
  bool dataEmissaoRpsDiaMesAnoV2 = false;
  bool tipoRpsFixo = false;
  bool issRetidoNoGrupoProprio = false;
  bool aliquotaX100NfseV2 = false;
  // Withheld ISS stated without an amount: the amount is the ISS, or rate × value.
  bool issRetidoSemValorDoIss = false;
  bool issRetidoSemValorCalculado = false;
};

const ProvedorTracos& Tracos(TnfseProvedor p);

}  // namespace nfse::classic
