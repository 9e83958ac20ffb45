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
