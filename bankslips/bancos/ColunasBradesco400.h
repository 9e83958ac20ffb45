#pragma once
// The runs of columns of Bradesco's CNAB 400 detail record (type 1) that the banks issuing through it write
// alike, for their own tables. The fields Bradesco alone says are its CampoDetalhe400's.

#include "bankslips/BancoClass.h"

namespace qv::boleto::bradesco {

// Bradesco's own fields of its detail record.
enum class CampoBradesco {
  // 335-394: the guarantor's document in 15 and name, else the first message line.
  AvalistaOuMensagem = 1,
};
constexpr int operator+(CampoBradesco c) { return static_cast<int>(c); }

namespace colunas400 {
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

inline constexpr TColunaDetalhe400 kInicio[] = {
    {1, 1, D::Constante, F::Texto, "1"},
    {2, 20, D::Zeros},
};

// The wallet, agency and account of the beneficiary.
inline constexpr TColunaDetalhe400 kCarteiraAgenciaConta[] = {
    {21, 21, D::Constante, F::Texto, "0"},
    {22, 24, D::Carteira, F::Numero},
    {25, 29, D::Agencia, F::Zeros},
    {30, 36, D::Conta, F::Zeros},
    {37, 37, D::ContaDigitoOuZero, F::Zeros},
};

inline constexpr TColunaDetalhe400 kSeuNumero[] = {
    {38, 62, D::SeuNumero},
    {63, 65, D::Constante, F::Texto, "000"},
};

// The fine, the nosso número and its digit, the discount per day in advance and who sends the slip.
inline constexpr TColunaDetalhe400 kMultaNossoNumero[] = {
    {66, 66, D::IndicadorMulta},
    {67, 70, D::MultaPercentualDoValor},
    {71, 81, D::NossoNumeroRemessa},
    {82, 82, D::DigitoNossoNumeroRemessa},
    {83, 92, D::ValorDescontoAntDia},
    {93, 93, D::CarteiraEnvio},
};

inline constexpr TColunaDetalhe400 kMovimento[] = {
    {94, 105, D::Brancos},
    {106, 106, D::Constante, F::Texto, "2"},
    {107, 108, D::Brancos},
    {109, 110, D::Movimento},
    {111, 120, D::NumeroDocumento},
};

// From the due date to the payer's CEP.
inline constexpr TColunaDetalhe400 kTitulo[] = {
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Zeros},
    {148, 149, D::EspecieDoc},
    {150, 150, D::Constante, F::Texto, "N"},
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::ValorMoraJuros},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 205, D::ValorIOF},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoDocumento, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEnderecoBairro},
    {315, 326, D::SacadoMensagem},
    {327, 334, D::SacadoCEP},
};

inline constexpr TColunaDetalhe400 kFinal[] = {
    {335, 394, D::DoBanco, F::Abreviado, "Avalista ou mensagem", +CampoBradesco::AvalistaOuMensagem},
    {395, 400, D::Sequencia},
};

inline constexpr TColunaDetalhe400 kSequencia[] = {{395, 400, D::Sequencia}};

// The NF-e key past the record's 400 columns.
inline constexpr TColunaDetalhe400 kChaveNFe[] = {{401, 444, D::ChaveNFe}};

}  // namespace colunas400
}  // namespace qv::boleto::bradesco
