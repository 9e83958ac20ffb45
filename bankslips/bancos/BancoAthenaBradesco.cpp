/*
 * Narrows Bradesco's CNAB 400 detail for Athena by joining its column groups around a run of zeros
 * at 21-37. The constructor sets the plain table, and ColunasDetalhe400DoTitulo picks the wider
 * one for a title that has NF-e data.
 */
#include "bankslips/bancos/BancoAthenaBradesco.h"

#include "bankslips/bancos/ColunasBradesco400.h"

namespace qv::boleto {

namespace {

namespace c400 = bradesco::colunas400;
using D = TDadoDetalhe400;

// Bradesco's detail without wallet, agency and account, of 400 columns, and of 444 with the title's NF-e key at
// 401-444 where the title has one.
constexpr TColunaDetalhe400 kSemConta[] = {{21, 37, D::Zeros}};
constexpr auto kDetalheAthena = JuntaColunas400(c400::kInicio, kSemConta, c400::kSeuNumero, c400::kMultaNossoNumero,
                                                c400::kMovimento, c400::kTitulo, c400::kFinal);
constexpr auto kDetalheAthenaNFe =
    JuntaColunas400(c400::kInicio, kSemConta, c400::kSeuNumero, c400::kMultaNossoNumero, c400::kMovimento,
                    c400::kTitulo, c400::kFinal, c400::kChaveNFe);

}  // namespace

// The Bradesco base is built first, so the values below stand over any it sets.
TBancoAthenaBradesco::TBancoAthenaBradesco(TBancoBoleto& owner) : TBancoBradesco(owner) {
  NumeroHeader400 = "000";
  NomeHeader400 = "ATHENABANCO";
  ColunasDetalhe400 = kDetalheAthena;
  MensagemDetalhe400 = false;
}

std::span<const TColunaDetalhe400> TBancoAthenaBradesco::ColunasDetalhe400DoTitulo(const TTitulo& titulo) const {
  // The two tables are arrays of different sizes, so one side is named as a span to give the
  // conditional a common type.
  return titulo.ListaDadosNFe.empty() ? std::span<const TColunaDetalhe400>(kDetalheAthena) : kDetalheAthenaNFe;
}

void TBancoAthenaBradesco::RegistrosAposDetalhe400(TTitulo&, std::size_t, std::vector<std::string>&) {}

}  // namespace qv::boleto
