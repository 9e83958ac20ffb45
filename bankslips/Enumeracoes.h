#pragma once
// The enumerations of the slip engine's titles, beneficiary and banks. Every value is stored by its ordinal
// (INI files, the program's tables), so the order of each list is part of the format: append, never insert.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::boleto {

enum class TAceiteTitulo : std::uint8_t { atSim, atNao };
enum class TCarteiraEnvio : std::uint8_t { tceCedente, tceBanco, tceBancoEmail };
enum class TCodigoDesconto : std::uint8_t { cdSemDesconto, cdValorFixo, cdPercentual };
enum class TCodigoJuros : std::uint8_t { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
enum class TCodigoMulta : std::uint8_t { cmValorFixo, cmPercentual, cmIsento };
enum class TCodigoNegativacao : std::uint8_t {
  cnNenhum,
  cnProtestarCorrido,
  cnProtestarUteis,
  cnNaoProtestar,
  cnNegativar,
  cnNaoNegativar,
  cnCancelamento,
  cnNegativarUteis
};
enum class TTipoDesconto : std::uint8_t {
  tdNaoConcederDesconto,
  tdValorFixoAteDataInformada,
  tdPercentualAteDataInformada,
  tdValorAntecipacaoDiaCorrido,
  tdValorAntecipacaoDiaUtil,
  tdPercentualSobreValorNominalDiaCorrido,
  tdPercentualSobreValorNominalDiaUtil,
  tdCancelamentoDesconto
};
enum class TTipoDiasIntrucao : std::uint8_t { diCorridos, diUteis };
enum class TTipoImpressao : std::uint8_t { tipCarne, tipNormal };
enum class TCaracTitulo : std::uint8_t {
  tcSimples,
  tcVinculada,
  tcCaucionada,
  tcDescontada,
  tcVendor,
  tcDireta,
  tcSimplesRapComReg,
  tcCaucionadaRapComReg,
  tcDiretaEspecial
};
enum class TTipo_Pagamento : std::uint8_t {
  tpAceita_Qualquer_Valor,
  tpAceita_Valores_entre_Minimo_Maximo,
  tpNao_Aceita_Valor_Divergente,
  tpSomente_Valor_Minimo
};
enum class TPessoaBoleto : std::uint8_t { pFisica, pJuridica, pOutras, pNenhum };
enum class TComplementoOcorrenciaOutrosDados : std::uint8_t {
  TCompDesconto,
  TCompJurosDia,
  TCompDescontoDiasAntecipacao,
  TCompDataLimiteDesconto,
  TCompCancelaProtestoAutomatico,
  TCompCarteiraCobranca,
  TCompCancelaNegativacaoAutomatica
};

// What the next send does at the bank's web service.
enum class TOperacao : std::uint8_t {
  tpInclui,
  tpAltera,
  tpBaixa,
  tpConsulta,
  tpConsultaDetalhe,
  tpPIXCriar,
  tpPIXCancelar,
  tpPIXConsultar,
  tpCancelar,
  tpTicket
};
enum class TMetodoHTTP : std::uint8_t { htPOST, htGET, htPATCH, htPUT, htDELETE };
enum class TBolLayOut : std::uint8_t {
  lPadrao,
  lCarne,
  lFatura,
  lPadraoEntrega,
  lReciboTopo,
  lPadraoEntrega2,
  lFaturaDetal,
  lTermica80mm,
  lPadraoPIX,
  lPrestaServicos,
  lCarneA5
};
enum class TIndicadorSituacaoBoleto : std::uint8_t { isbNenhum, isbAberto, isbBaixado, isbCancelado };
enum class TIndicadorBoletoVencido : std::uint8_t { ibvNenhum, ibvNao, ibvSim };

// How much of the web-service traffic the engine's log keeps.
enum class TNivelLog : std::uint8_t { logNenhum, logSimples, logNormal, logCompleto, logParanoico };

// The beneficiary's settings.
enum class TTipoCarteira : std::uint8_t { tctSimples, tctRegistrada, tctEletronica };
enum class TResponEmissao : std::uint8_t {
  tbCliEmite,
  tbBancoEmite,
  tbBancoReemite,
  tbBancoNaoReemite,
  tbBancoPreEmite
};
// The beneficiary's person kind is pFisica or pJuridica of TPessoaBoleto.
enum class TIdentDistribuicao : std::uint8_t { tbClienteDistribui, tbBancoDistribui };
enum class TPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// What a title's occurrence is: a remittance instruction (the first kQtdTiposOcorrenciaRemessa values) or what
// a return reported.
enum class TTipoOcorrencia : std::uint16_t {
#define QV_TIPO_OCORRENCIA(nome) nome,
#include "bankslips/TiposOcorrencia.h"
#undef QV_TIPO_OCORRENCIA
};
inline constexpr int kQtdTiposOcorrencia =
    static_cast<int>(TTipoOcorrencia::toRetornoAlteracaoQuantidadeParcela) + 1;
inline constexpr int kQtdTiposOcorrenciaRemessa = static_cast<int>(TTipoOcorrencia::toRemessaHibrido) + 1;

// The value's name as written ("toRemessaBaixar"), and the value of a name (case as written).
std::string_view NomeTipoOcorrencia(TTipoOcorrencia tipo);
std::optional<TTipoOcorrencia> TipoOcorrenciaDoNome(std::string_view nome);
// The text of a remittance instruction ("Remessa Baixar"); empty for a return kind.
std::string_view DescricaoTipoOcorrenciaRemessa(TTipoOcorrencia tipo);

// The charge kinds: which bank class serves the beneficiary's account.
enum class TTipoCobranca : std::uint8_t {
  cobNenhum,
  cobBancoDoBrasil,
  cobSantander,
  cobCaixaEconomica,
  cobCaixaSicob,
  cobBradesco,
  cobItau,
  cobBancoMercantil,
  cobSicred,
  cobBancoob,
  cobBanrisul,
  cobBanestes,
  cobHSBC,
  cobBancoDoNordeste,
  cobBRB,
  cobBicBanco,
  cobBradescoSICOOB,
  cobBancoSafra,
  cobSafraBradesco,
  cobBancoCECRED,
  cobBancoDaAmazonia,
  cobBancoDoBrasilSICOOB,
  cobUniprime,
  cobUnicredRS,
  cobBanese,
  cobCrediSIS,
  cobUnicredES,
  cobBancoCresolSCRS,
  cobCitiBank,
  cobBancoABCBrasil,
  cobDaycoval,
  cobUniprimeNortePR,
  cobBancoPine,
  cobBancoPineBradesco,
  cobUnicredSC,
  cobBancoAlfa,
  cobBancoDoBrasilAPI,
  cobBancoDoBrasilWS,
  cobBancoCresol,
  cobMoneyPlus,
  cobBancoC6,
  cobBancoRendimento,
  cobBancoInter,
  cobBancoSofisaSantander,
  cobBS2,
  cobPenseBankAPI,
  cobBTGPactual,
  cobBancoOriginal,
  cobBancoVotorantim,
  cobBancoPefisa,
  cobBancoFibra,
  cobBancoSofisaItau,
  cobBancoIndustrialBrasil,
  cobBancoAthenaBradesco,
  cobBancoQITechSCD,
  cobBancoUY3,
  cobBancoBocomBBM,
};
inline constexpr int kQtdTiposCobranca = static_cast<int>(TTipoCobranca::cobBancoBocomBBM) + 1;

}  // namespace qv::boleto
