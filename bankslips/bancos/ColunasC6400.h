#pragma once
// The CNAB 400 detail record (type 1) C6 and Pefisa write alike but for their first columns, and the fields of it
// no column kind says.

#include <string>
#include <string_view>

#include "bankslips/BancoClass.h"

namespace qv::boleto::c6 {

// The fields both answer alike (Campo400), and those each answers its own way.
enum class Campo {
  JurosDia = 1,
  // Each one's own: the message's start, the fine; C6's account and bank code.
  MensagemDetalhe, Multa, Conta, CodigoBanco
};
constexpr int operator+(Campo c) { return static_cast<int>(c); }

namespace colunas400 {
using D = TDadoDetalhe400;
using F = TFormaDetalhe400;

inline constexpr TColunaDetalhe400 kTitulo[] = {
    {4, 17, D::CNPJCPFCedente, F::Zeros},
};
inline constexpr TColunaDetalhe400 kNossoNumero[] = {
    {30, 37, D::Brancos},
    {38, 62, D::SeuNumeroOuDocumento},
    {63, 63, D::Constante, F::Texto, "0"},
    {64, 73, D::NossoNumero, F::Zeros},
    {74, 74, D::DigitoNossoNumero},
};
// 107-160: wallet, movement, document, due date, value and species; the acceptance at 150 is each one's.
inline constexpr TColunaDetalhe400 kCarteiraAEspecie[] = {
    {107, 108, D::Carteira, F::Zeros},
    {109, 110, D::Movimento},
    {111, 120, D::DocumentoOuSeuNumero},
    {121, 126, D::Vencimento},
    {127, 139, D::ValorDocumento},
    {140, 147, D::Brancos},
    {148, 149, D::EspecieDoc},
};
// 151-351: issue date, instructions, interest, discount, fine date, rebate and the payer; its CEP at 327-334 is
// each one's.
inline constexpr TColunaDetalhe400 kEmissaoAoPagador[] = {
    {151, 156, D::DataDocumento},
    {157, 160, D::InstrucoesProtestoBaixa},
    {161, 173, D::DoBanco, F::Numero, "ValorMoraJuros", +Campo::JurosDia},
    {174, 179, D::DataDescontoDesde2000},
    {180, 192, D::ValorDesconto},
    {193, 198, D::DataMultaDesde2000},
    {199, 205, D::Brancos},
    {206, 218, D::ValorAbatimento},
    {219, 220, D::TipoInscricaoSacado},
    {221, 234, D::SacadoCNPJCPF, F::Zeros},
    {235, 274, D::SacadoNome},
    {275, 314, D::SacadoEndereco},
    {315, 326, D::SacadoBairro},
};
inline constexpr TColunaDetalhe400 kCidadeAoFim[] = {
    {335, 349, D::SacadoCidade},
    {350, 351, D::SacadoUF},
    {352, 381, D::DoBanco, F::Abreviado, "Mensagem", +Campo::MensagemDetalhe},
    {382, 382, D::IndicadorMulta},
    {383, 384, D::DoBanco, F::Numero, "PercentualMulta", +Campo::Multa},
    {385, 385, D::Brancos},
    {386, 391, D::DataMoraJurosDesde2000},
    {392, 393, D::DiasDeProtesto},
    {394, 394, D::Brancos},
    {395, 400, D::Sequencia},
};
}  // namespace colunas400

// A field both answer alike, empty for another.
std::string Campo400(Campo campo, const TTitulo& titulo);

// The detail is 400 columns, as every CNAB 400 record: a title that asks what it has no field for (a second or
// third discount, partial payments, a range for a divergent amount) is refused, naming what, rather than sent
// without it. `banco` names the bank.
void ExigeDetalheDe400(const TTitulo& titulo, std::string_view banco, const std::string& identifica);

}  // namespace qv::boleto::c6
