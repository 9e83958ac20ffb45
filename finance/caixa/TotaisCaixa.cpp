/*
 * Copies a shift's totals between a dataset row and a structure, and adds, compares and adjusts
 * them. One table pairs each field name with its member and drives reading, writing and
 * AjustaApurado. The sums and Diferenca name their members one by one, so a new kind must be added
 * there as well as in the table.
 */
#include "finance/caixa/TotaisCaixa.h"

#include "platform/data/DataSet.h"

namespace qv::finance::caixa {

namespace {

struct CampoTotal {
  const char* nome;
  Currency TotaisCaixa::*valor;
};

constexpr CampoTotal kCampos[] = {
    {"DINHEIRO", &TotaisCaixa::dinheiro},
    {"ESPECIE", &TotaisCaixa::especie},
    {"CARTAO", &TotaisCaixa::cartao},
    {"CHEQUE", &TotaisCaixa::cheque},
    {"NOTAS", &TotaisCaixa::notas},
    {"SANGRIA", &TotaisCaixa::sangria},
    {"SUPRIMENTO", &TotaisCaixa::suprimento},
    {"DESPESA", &TotaisCaixa::despesa},
    {"VALEFUNCIONARIO", &TotaisCaixa::valeFuncionario},
    {"CREDITOUSO", &TotaisCaixa::creditoUso},
    {"CARTEIRADIGITAL", &TotaisCaixa::carteiraDigital},
    {"TRANSFERENCIABANCARIA", &TotaisCaixa::transferenciaBancaria},
};

const qv::data::Field* Campo(const qv::data::DataSet& ds, std::string_view nome) {
  if (const auto* f = ds.FindField(nome)) return f;
  return nome == "DESPESA" ? ds.FindField("DESPESAS") : nullptr;
}

}  // namespace

TotaisCaixa TotaisCaixa::DoRegistro(const qv::data::DataSet& ds) {
  TotaisCaixa t;
  // Without a current row all totals stay zero, and so does any field that is NULL.
  if (ds.IsEmpty()) return t;
  for (const auto& c : kCampos)
    if (const auto* f = Campo(ds, c.nome); f && !f->IsNull()) t.*c.valor = f->AsCurrency();
  return t;
}

void TotaisCaixa::NoRegistro(qv::data::DataSet& ds) const {
  for (const auto& c : kCampos)
    if (auto* f = const_cast<qv::data::Field*>(Campo(ds, c.nome))) f->SetValue(qv::data::Variant(this->*c.valor));
}

Currency TotalConferencia(const TotaisCaixa& c) {
  return c.dinheiro + c.cartao + c.sangria + c.cheque + c.notas + c.despesa - c.suprimento + c.valeFuncionario +
         c.creditoUso + c.carteiraDigital + c.transferenciaBancaria;
}

// With 110 counted, 50 withdrawn, 20 spent and 30 supplied, cash sales are 110 + 50 + 20 - 30 =
// 150.
Currency VendasDinheiro(const TotaisCaixa& c) { return c.dinheiro + c.sangria + c.despesa - c.suprimento; }

Currency TotalApurado(const TotaisCaixa& f) {
  return f.especie + f.cartao + f.cheque + f.notas + f.sangria + f.despesa - f.suprimento + f.valeFuncionario +
         f.creditoUso + f.carteiraDigital + f.transferenciaBancaria;
}

TotaisCaixa Diferenca(const TotaisCaixa& c, const TotaisCaixa& f) {
  TotaisCaixa d;
  d.dinheiro = c.dinheiro - f.especie;
  d.cartao = c.cartao - f.cartao;
  d.cheque = c.cheque - f.cheque;
  d.notas = c.notas - f.notas;
  d.sangria = c.sangria - f.sangria;
  d.valeFuncionario = c.valeFuncionario - f.valeFuncionario;
  d.creditoUso = c.creditoUso - f.creditoUso;
  d.carteiraDigital = c.carteiraDigital - f.carteiraDigital;
  d.transferenciaBancaria = c.transferenciaBancaria - f.transferenciaBancaria;
  return d;
}

// With cash short by 10 and vouchers by 5, the window shows -15 and the operator's total is -10.
Currency TotalDiferenca(const TotaisCaixa& d) { return TotalDiferencaExibida(d) - d.valeFuncionario; }

Currency TotalDiferencaExibida(const TotaisCaixa& d) {
  // Diferenca leaves expenses and supplies at zero, so these two terms count only for a row filled
  // another way, such as one read by DoRegistro.
  return d.dinheiro + d.cartao + d.cheque + d.notas + d.sangria + d.despesa - d.suprimento + d.valeFuncionario +
         d.creditoUso + d.carteiraDigital + d.transferenciaBancaria;
}

std::string_view CampoEspecie(Especie e) {
  switch (e) {
    case Especie::Cartao: return "CARTAO";
    case Especie::Cheque: return "CHEQUE";
    case Especie::Notas: return "NOTAS";
    case Especie::CarteiraDigital: return "CARTEIRADIGITAL";
    case Especie::Despesa: return "DESPESA";
    case Especie::Sangria: return "SANGRIA";
    case Especie::Suprimento: return "SUPRIMENTO";
  }
  return {};
}

// TotalApurado stays the same through every adjustment. A card of 50 adds 50 to cards and takes 50
// from cash; a supply of 50 adds 50 to both, and the total subtracts supplies.
void AjustaApurado(TotaisCaixa& f, Especie e, Currency valor, int sinal) {
  const Currency v = sinal < 0 ? -valor : valor;
  Currency TotaisCaixa::*campo = nullptr;
  for (const auto& c : kCampos)
    if (CampoEspecie(e) == c.nome) campo = c.valor;
  f.*campo += v;
  if (e == Especie::Suprimento)
    f.especie += v;
  else
    f.especie -= v;
}

}  // namespace qv::finance::caixa
