#pragma once
// The application core's shared value types and enumerations.

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

namespace qv::core {

using qv::data::Bytes;
using qv::data::Currency;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::TFieldType;
using qv::data::Time;
using qv::data::Variant;
using enum qv::data::TFieldType;

// Message kinds of API::Mensagem.
enum class TMensagem { TmAviso, TmConfirma, TmErro, TmAdvertencia, TmPerigo };
using enum TMensagem;

// Log kinds, one file prefix each. TSQLExecuta (EXEC_) and TSQLSelect (SELE_) carry the written
// and read statements; TSQLERRO and TSQLServicoErro are the error kinds, always written.
enum class TLog { TSQLExecuta, TSQLSelect, TSQLERRO, TGeral, TTovanel, TSQLServico, TSQLServicoErro };
using enum TLog;

// How a look-up or register window was left.
enum class TRespostaForm { rfNenhuma, rfConfirma, rfExcluir, rfCancelar };
using enum TRespostaForm;

// Filter comparisons. The order is the numeric code of the comparisons stored by callers
// (0 "=", 1 BETWEEN, 2 LIKE, 4 ">", 5 "<", 6 "<>", 7 IS NULL): never reorder.
enum class TComparacao {
  tcIgual,
  tcBetween,
  tcLike,
  tcNotLike,
  tcMaiorQue,
  tcMenorQue,
  tcDiferente,
  tcIsNull,
  tcIn,
  tcNotIn,
  tcIsNotNull,
  tcOR,
  tcMaiorIgualQue,
  tcMenorIgualQue,
  tcIsNullOr,
  tcinArray,
  tcRegexNotMatch,
  tcRegexMatches,
  tcArrayIsContainedBy,
  tcIsNullOrMaiorIgualQue,  // empty or from the value on: a code's last day in force
};
using enum TComparacao;

// Special formatting of a mapped property, in the order the mapping table uses.
enum class TTipoEspecial {
  teNaoDefinido,
  teCPF,
  teCNPJ,
  teZeroEsquerda,
  teCEP,
  teTelefone,
  teCelular,
  teSimNao,
  teDinheiro,
  tefloat02,
  teFloat03,
  teFloat04,
  teFloat06,
  TePercentual,
  tePlaca,
  // A code of the Nomenclatura Brasileira de Serviços, kept as its nine digits and shown and typed as
  // the table writes it (1.2001.10.00).
  teNbs,
};
using enum TTipoEspecial;

// Record status shared by several subsystems; no caller has named its values yet.
enum class TStatusReg {};

}  // namespace qv::core
