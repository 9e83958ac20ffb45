/*
 * Splits a payable bill into numbered, dated instalments, checks that they add up to the bill and
 * saves each one as its own title. GeraParcelasTituloPagar only builds rows in memory,
 * DivergenciaParcelas compares them with the total, and InsereTitulosPagar writes them in one
 * batch. None of them calls another, so the caller decides whether a divergence stops the saving.
 */
#include "finance/pagar/ParcelamentoTituloPagar.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/data/Utf8.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

namespace {

constexpr std::size_t kTamanhoNumero = 20;

// Steps back from dia until the month has that day, so 31 in April gives 30. Days up to 28 exist
// in every month and skip the loop.
Date NoDia(int ano, int mes, int dia) {
  for (; dia > 28; --dia)
    if (Date::Valida(ano, mes, dia)) return Date(ano, mes, dia);
  return Date(ano, mes, dia);
}

Date DiaFixoNoMes(Date d, int diaFixo) {
  // February takes 28 for 29 and above, in leap years too, so NoDia never gets to choose 29
  // February.
  if (diaFixo >= 29 && d.Mes() == 2) return Date(d.Ano(), 2, 28);
  return NoDia(d.Ano(), d.Mes(), diaFixo);
}

// "R$ 300.00": the warning's own format, two decimals after a point.
std::string Moeda(Currency v) {
  // Raw counts ten-thousandths, so 300.00 is 3000000 raw and 30000 cents. The sign is written
  // apart because -5 cents has a whole part of 0, which would lose it.
  const std::int64_t centavos = v.Arredonda(2).Raw() / 100;
  const std::int64_t abs = centavos < 0 ? -centavos : centavos;
  const std::string c = std::to_string(abs % 100);
  return std::string("R$ ") + (centavos < 0 ? "-" : "") + std::to_string(abs / 100) + "." +
         (c.size() < 2 ? "0" : "") + c;
}

}  // namespace

std::vector<ParcelaTituloPagar> GeraParcelasTituloPagar(const std::string& numero, Currency valor, int quantidade,
                                                        Date vencimento, int diaFixo) {
  std::vector<ParcelaTituloPagar> parcelas;
  if (quantidade < 1) quantidade = 1;
  Date data = diaFixo > 0 ? DiaFixoNoMes(vencimento, diaFixo) : vencimento;
  for (int i = 1; i <= quantidade; ++i) {
    if (i > 1) {
      if (diaFixo > 0) {
        // The day is set again after each step because February shortens it: with diaFixo 31, 28
        // February moves on to 28 March, and NoDia then brings back 31 March.
        data = data.AddMeses(1);
        if (diaFixo >= 29 && data.Mes() == 2)
          data = Date(data.Ano(), 2, 28);
        else if (data.Dia() < diaFixo && data.Mes() != 2)
          data = NoDia(data.Ano(), data.Mes(), diaFixo);
      } else {
        data = data.AddDias(30);
      }
    }
    // The number keeps its suffix whole: the base gives way when the two exceed the column.
    const std::string sufixo = "-" + std::to_string(i) + "/" + std::to_string(quantidade);
    // With 12 instalments, "-10/12" takes 6 of the 20 places and leaves 14 for the number.
    const std::string base =
        qv::data::utf8::Truncate(numero, sufixo.size() < kTamanhoNumero ? kTamanhoNumero - sufixo.size() : 0);
    parcelas.push_back({i, base + sufixo, data, valor});
  }
  return parcelas;
}

std::optional<std::string> DivergenciaParcelas(const std::vector<ParcelaTituloPagar>& parcelas,
                                               Currency totalApresentado) {
  Currency soma;
  for (const auto& p : parcelas) soma += p.valor;
  if (soma == totalApresentado) return std::nullopt;
  return "Total apresentado diverge do total das parcelas.\rTotal Apresentado: " + Moeda(totalApresentado) +
         "\rTotal Parcelas: " + Moeda(soma);
}

void InsereTitulosPagar(const TTituloPagar& modelo, const std::vector<ParcelaTituloPagar>& parcelas) {
  try {
    qv::core::EmLote("TTituloPagar", [&] {
      for (const auto& p : parcelas) {
        // A fresh object per instalment. STATUS and PAGO are not copied from the model:
        // TTituloPagar::AntesDeInserir sets them, so each instalment starts open.
        TTituloPagar t;
        for (const char* campo : {"CODFORNECEDOR", "CODCENTROCUSTO", "CODPLANOCONTA", "DESCRICAO", "DATATITULO",
                                  "TIPODOCUMENTO", "CODBANCOEMISSOR", "ORIGEMDOCUMENTO", "DATACOMPENSACAO",
                                  "CODDOCUMENTO"})
          t.SetCampo(campo, modelo.GetCampo(campo));
        t.SetCampo("NUMEROTITULO", p.numero);
        t.SetCampo("VENCIMENTO", p.vencimento);
        t.SetCampo("VALOR", p.valor);
        t.SetCampo("PARCELA", p.parcela);
        t.SetCampo("NUMPARCELAS", static_cast<std::int64_t>(parcelas.size()));
        t.Insere();
      }
    }, "Os títulos não foram gravados.");
  } catch (const AppError& e) {
    // An error that already has this title passes unchanged; any other AppError gets the title and
    // keeps its message as the detail.
    if (e.Mensagem() == "Erro ao gravar") throw;
    throw AppError("Erro ao gravar", e.Mensagem());
  }
}

bool TituloPagarRepetido(const std::string& numero, std::int64_t codFornecedor, std::int64_t codigoProprio) {
  TTituloPagar t;
  t.SetFiltro("NUMEROTITULO", qv::core::tcIgual, numero);
  t.SetFiltro("CODFORNECEDOR", qv::core::tcIgual, Variant(codFornecedor));
  t.SetFiltro("STATUS", qv::core::tcDiferente, "B");
  // A saved title would otherwise match itself when it is edited.
  if (codigoProprio > 0) t.SetFiltro("CODIGO", qv::core::tcDiferente, Variant(codigoProprio));
  return t.Read();
}

}  // namespace qv::finance
