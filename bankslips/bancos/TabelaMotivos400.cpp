/*
 * Words the reason codes of CNAB 400 return details and moves them from the record into a title.
 * ConfereMotivos400 goes first on a line and raises on a reason that is not a number;
 * LerMotivos400 follows and takes an unreadable reason as zero instead of raising. LerMotivos400
 * asks the bank it is given for the texts, while kGrupos400 is reached through
 * CodMotivoRejeicaoToDescricao400 and GruposMotivos400.
 */
#include "bankslips/bancos/TabelaMotivos400.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Campos.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Tabelas.h"
#include "bankslips/Titulo.h"
#include "bankslips/bancos/BancoBradesco.h"
#include "platform/text/Texto.h"

namespace qv::boleto {

namespace {

using T = TTipoOcorrencia;

// Where this table's words differ from Bradesco's present ones; read before them.
constexpr TLinhaMotivo kOutrosDados400[] = {{"88", "88-E-mail Sacado não lido no prazo 5 dias"}};
constexpr TLinhaMotivo kBaixaRejeitada400[] = {{"77", "77-Transferência para desconto não permitido para a carteira"}};
constexpr TLinhaMotivo kConfirmado400[] = {
    {"04", "04-Cód. movimentação não permitido p/ a carteira"},
    {"53", "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
};
constexpr TLinhaMotivo kSacado400[] = {{"78", "78-Sacado alega que faturamento e indevido"},
                                       {"116", "116-Sacado aceita/reconhece o faturamento"}};
constexpr TLinhaMotivo kTarifas400[] = {{"110", "110-Tarifa reg/pagto Bradesco Expresso"}};

// Groups are searched from the top, so a kind listed twice meets this file's rows first: code 77
// of toRetornoBaixaRejeitada takes the text in kBaixaRejeitada400, and a code absent there goes on
// to the bradesco rows. Swapping such a pair would change the wording.
const TGrupoMotivos kGrupos400[] = {
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, kOutrosDados400},
    {{T::toRetornoAlteracaoOutrosDadosRejeitada}, bradesco::kMotivosOutrosDados},
    {{T::toRetornoBaixadoInstAgencia}, bradesco::kMotivosBaixadoAgencia},
    {{T::toRetornoBaixadoViaArquivo}, bradesco::kMotivosBaixadoArquivo},
    {{T::toRetornoBaixaRejeitada}, kBaixaRejeitada400},
    {{T::toRetornoBaixaRejeitada}, bradesco::kMotivosBaixaRejeitada},
    {{T::toRetornoComandoRecusado}, bradesco::kMotivosComandoRecusado},
    {{T::toRetornoDebitoTarifas}, kTarifas400},
    {{T::toRetornoDebitoTarifas}, bradesco::kMotivosTarifas},
    {{T::toRetornoDesagendamentoDebitoAutomatico}, bradesco::kMotivosDesagendamento},
    {{T::toRetornoEntradaRejeitaCEPIrregular}, bradesco::kMotivosCEP},
    {{T::toRetornoLiquidado}, bradesco::kMotivosLiquidado},
    {{T::toRetornoLiquidadoAposBaixaOuNaoRegistro, T::toRetornoLiquidadoEmCartorio},
     bradesco::kMotivosLiquidadoCartorio},
    {{T::toRetornoOcorrenciasDoSacado}, kSacado400},
    {{T::toRetornoRegistroConfirmado}, kConfirmado400},
    {{T::toRetornoRegistroConfirmado}, bradesco::kMotivosConfirmado},
    {{T::toRetornoRegistroRecusado}, bradesco::kMotivosRecusado},
};

}  // namespace

std::span<const TGrupoMotivos> GruposMotivos400() { return kGrupos400; }

std::string CodMotivoRejeicaoToDescricao400(TTipoOcorrencia tipo, int codigo) {
  // Keys are text, so the number is padded before the search: 4 becomes "04", while 116 stays
  // "116".
  const std::string chave = ZerosAEsquerda(std::to_string(codigo), 2);
  if (const auto texto = TextoMotivo(kGrupos400, tipo, chave)) return std::string(*texto);
  return chave + " - Outros Motivos";
}

void ConfereMotivos400(std::string_view linha, std::size_t numeroLinha, bool brancoZero) {
  if (NumeroColuna(linha, 109, 110) == 19) return;
  for (int de = 319; de <= 327; de += 2) {
    std::string motivo(Coluna(linha, de, de + 1));
    // Only this copy becomes "00"; the record keeps its blanks, which LerMotivos400 takes as zero
    // by itself.
    if (brancoZero && qv::text::Apara(motivo).empty()) motivo = "00";
    if (!NumeroDoTexto(motivo))
      throw EBoletoException("Linha " + std::to_string(numeroLinha) + " do retorno: motivo não numérico: \"" +
                                 motivo + "\"");
  }
}

// titulo.OcorrenciaOriginal.Tipo must be set before the call, since it selects the wording. Each
// code is pushed together with its description and nothing is cleared, so the two lists grow in
// step and a second call on the same title appends again.
void LerMotivos400(TTitulo& titulo, std::string_view linha, const TBancoClass& banco) {
  const int ocorrencia = static_cast<int>(NumeroColuna(linha, 109, 110));
  if (ocorrencia == 19) {
    LerAceite400(titulo, linha);
    return;
  }
  const bool primeiroSempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 ||
                              ocorrencia == 15 || ocorrencia == 17;
  for (int de = 319; de <= 327; de += 2) {
    const std::string motivo(Coluna(linha, de, de + 1));
    const auto numero = NumeroDoTexto(motivo).value_or(0);
    // Zeros after the first pair are fill. For occurrence 03, "0812000000" gives reasons 08 and
    // 12, and ten zeros give a single "00" with "Sem Motivo".
    if (numero == 0 && de != 319) continue;
    if (numero == 0 && !primeiroSempre) {
      titulo.MotivoRejeicaoComando.push_back("00");
      titulo.DescricaoMotivoRejeicaoComando.push_back("Sem Motivo");
      continue;
    }
    titulo.MotivoRejeicaoComando.push_back(motivo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(
        banco.CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, static_cast<int>(numero)));
  }
}

}  // namespace qv::boleto
