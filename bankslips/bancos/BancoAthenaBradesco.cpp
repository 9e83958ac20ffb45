#include "bankslips/bancos/BancoAthenaBradesco.h"

#include "bankslips/bancos/ColunasBradesco400.h"

namespace qv::boleto {

namespace {

namespace c400 = bradesco::colunas400;
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

// Bradesco's detail without wallet, agency and account, and the NF-e key, zeros when the title has none.
constexpr TColunaDetalhe400 kSemConta[] = {{21, 37, D::Zeros}};
constexpr TColunaDetalhe400 kChaveNFeOuZeros[] = {{401, 444, D::ChaveNFe, F::Zeros}};
constexpr auto kDetalheAthena =
    JuntaColunas400(c400::kInicio, kSemConta, c400::kSeuNumero, c400::kMultaNossoNumero, c400::kMovimento,
                    c400::kTitulo, c400::kFinal, kChaveNFeOuZeros);

}  // namespace

TZIRoBancoAthenaBradesco::TZIRoBancoAthenaBradesco(TZIRoBanco& owner) : TZIRoBancoBradesco(owner) {
  NumeroHeader400 = "000";
  NomeHeader400 = "ATHENABANCO";
  ColunasDetalhe400 = kDetalheAthena;
  MensagemDetalhe400 = false;
}

std::span<const TColunaDetalhe400> TZIRoBancoAthenaBradesco::ColunasDetalhe400DoTitulo(const TZIRoTitulo&) const {
  return ColunasDetalhe400;
}

void TZIRoBancoAthenaBradesco::RegistrosAposDetalhe400(TZIRoTitulo&, std::size_t, std::vector<std::string>&) {}

}  // namespace qv::boleto
