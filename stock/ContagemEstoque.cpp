/*
 * Turns a saved stock count into ledger lines, takes them out again, and prepares the figures and
 * messages around that step. GerarEstoqueInicial runs the checks of RecusaGerarEstoque, sets
 * STATUS to "G" and saves; the after-save hook then hands the count to
 * TControleEstoque::BaixaEstoque. Deleting goes through the other hook, with the opposite sign.
 * The question text and the adjustment quantities take the current stock from the same TConsulta
 * query, so both see the same balance for a product and location.
 */
#include "stock/ContagemEstoque.h"

#include <charconv>
#include <map>
#include <vector>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "platform/data/DataSet.h"
#include "platform/text/Numero.h"
#include "reports/Consulta.h"
#include "stock/ControleEstoque.h"

namespace qv::estoque {

TContagemEstoque::TContagemEstoque()
    : TDocumentoComItens("TContagemEstoque", "TContagemEstoqueItem", "CODCONTAGEMESTOQUE") {}

void TContagemEstoque::DepoisDeAtualizar() {
  TDocumentoComItens::DepoisDeAtualizar();
  // Only the step into "G" posts the count. A later save finds "G" in both the current and the old
  // STATUS and returns here, so the quantities are not added a second time.
  if (GetCampo("STATUS").AsString() != "G" || GetCampoOld("STATUS").AsString() == "G") return;
  const auto doc = ParaEstoque();
  // toInserir is passed although the row is being updated: BaixaEstoque does nothing for
  // toAlterar, and toInserir gives the counted quantities a positive sign.
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toInserir);
}

void TContagemEstoque::DepoisDeApagar() {
  TDocumentoComItens::DepoisDeApagar();
  const auto doc = ParaEstoque();
  // The status needs no test here, because BaixaEstoque leaves alone a count that is not in "G".
  // For one in "G", a counted 12 is written as -12.
  TControleEstoque::BaixaEstoque(ContagemEstoque{doc}, toExcluir);
}

int TContagemEstoque::MaximoItensPermitido(std::string_view valor) {
  constexpr int kPadrao = 600;
  const auto ini = valor.find_first_not_of(' ');
  if (ini == std::string_view::npos) return kPadrao;
  // from_chars does not skip leading blanks, so the text is trimmed before it is parsed.
  valor = valor.substr(ini, valor.find_last_not_of(' ') - ini + 1);
  int n = 0;
  const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
  // The whole text has to be a number: "50" gives 50, while "50x" stops before the end and gives
  // 600, as do "0", "601" and a value too large for int.
  if (erro != std::errc() || fim != valor.data() + valor.size() || n < 1 || n > kPadrao) return kPadrao;
  return n;
}

int TContagemEstoque::MaximoItensPermitido() {
  return MaximoItensPermitido(qv::core::API::LeArquivoConfiguracao("Sistema", "MAXIMOITEMSPERMITIDONF"));
}

void TContagemEstoque::AbasteceValoresAjusteItens(qv::data::DataSet& itens, std::int64_t localEstoque) {
  // The product codes are gathered first so that one query serves all the lines; the second pass
  // then looks each product up in the map.
  std::vector<std::int64_t> produtos;
  for (itens.First(); !itens.Eof(); itens.Next()) produtos.push_back(itens.FieldByName("CODPRODUTO").AsInteger());
  std::map<std::int64_t, double> estoque;
  if (!produtos.empty()) {
    qv::data::DataSet ds;
    qv::reports::TConsulta().EstoqueProdutoAjusteContagem(ds, localEstoque, produtos);
    if (ds.Active())
      for (ds.First(); !ds.Eof(); ds.Next())
        estoque[ds.FieldByName("CODIGOPRODUTO").AsInteger()] = ds.FieldByName("QUANTIDADEESTOQUE").AsFloat();
  }
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const auto it = estoque.find(itens.FieldByName("CODPRODUTO").AsInteger());
    const double contado = itens.FieldByName("QUANTIDADE").AsFloat();
    itens.Edit();
    // Counted 10 with 7 in stock gives 3, and counted 5 with 7 gives -2.
    itens.FieldByName("QUANTIDADEAJUSTE").SetValue(it == estoque.end() ? contado : contado - it->second);
    itens.Post();
  }
  itens.First();
}

std::string TContagemEstoque::RecusaGerarEstoque(std::int64_t codigo) {
  qv::reports::TConsulta consulta;
  if (consulta.VerificaExisteFechamento())
    return "Empresa já apresenta fechamento de estoque. Não é possível gerar estoque inicial!";
  TContagemEstoque c;
  if (!c.Read(std::to_string(codigo))) return "Contagem não encontrada. Pesquise novamente.";
  const std::string status = c.GetCampo("STATUS").AsString();
  if (status == "G") return "Contagem já gerou estoque inicial. Não é possível gerar novamente!";
  if (status == "J") return "Contagem já gerou ajuste. Não é possível gerar estoque inicial!";
  // This comes after the count's own status, so a count already in "G" gets the message about
  // itself and not the one about another count.
  if (consulta.VerificaExisteContagemEstoqueComEstoqueInicialGerado())
    return "Já existe uma contagem que gerou estoque inicial. Não é possível gerar novamente!";
  return {};
}

std::string TContagemEstoque::PerguntaGerarEstoque(std::int64_t codigo) {
  TContagemEstoque c;
  // A count that is not found gives an empty question; the message for that case comes from
  // RecusaGerarEstoque.
  if (!c.Read(std::to_string(codigo))) return {};
  const std::int64_t local = qv::data::ParseInteiro(c.GetCampo("CODLOCALESTOQUE").AsString()).value_or(0);
  std::string nomeLocal = std::to_string(local);
  if (auto l = qv::core::TRegistroClasses::CriaOuGenerica("TLocalEstoque"); local > 0 && l->Read(std::to_string(local)))
    nomeLocal = l->GetCampo("DESCRICAO").AsString();
  std::vector<std::int64_t> produtos;
  std::map<std::int64_t, std::pair<std::string, double>> contados;
  for (int i = 0; i < c.GetItensCount(); ++i) {
    const auto& item = *c.GetItens(i);
    const std::int64_t p = item.GetCampo("CODPRODUTO").AsInt64();
    produtos.push_back(p);
    // A product may stand on several lines: 3 and 4 become one entry of 7, and contados.size() is
    // the number of distinct products.
    auto& [nome, quantidade] = contados[p];
    nome = item.GetCampo("NOMEPRODUTO").AsString();
    quantidade += item.GetCampo("QUANTIDADE").AsDouble();
  }
  int comEstoque = 0;
  std::string exemplo;
  if (!produtos.empty()) {
    qv::data::DataSet ds;
    qv::reports::TConsulta().EstoqueProdutoAjusteContagem(ds, local, produtos);
    const auto numero = [](double v) {
      std::string s = qv::text::NumeroGeral(v);
      for (auto& ch : s)
        if (ch == '.') ch = ',';
      return s;
    };
    std::map<std::int64_t, double> noLocal;
    if (ds.Active())
      for (ds.First(); !ds.Eof(); ds.Next())
        noLocal[ds.FieldByName("CODIGOPRODUTO").AsInteger()] = ds.FieldByName("QUANTIDADEESTOQUE").AsFloat();
    // The example is the first product by key that holds stock there.
    for (const auto& [produto, contado] : contados) {
      const auto it = noLocal.find(produto);
      // A product with no row or a zero balance is not counted as holding stock; a negative
      // balance is.
      if (it == noLocal.end() || it->second == 0) continue;
      // With 5 in the location and 3 counted, the example reads "5 no local + 3 contados = 8".
      if (++comEstoque == 1)
        exemplo = contado.first + ": " + numero(it->second) + " no local + " + numero(contado.second) +
                  " contados = " + numero(it->second + contado.second);
    }
  }
  std::string texto =
      "Gerar Estoque soma as quantidades contadas ao estoque que o local \"" + nomeLocal + "\" já tem.\r";
  texto += comEstoque == 0 ? "Nenhum produto da contagem tem estoque nesse local: o estoque ficará igual ao contado."
                           : std::to_string(comEstoque) + " de " + std::to_string(contados.size()) +
                                 " produto(s) da contagem já têm estoque nesse local (" + exemplo + ").";
  return texto + "\rDeseja gerar o estoque inicial?";
}

void TContagemEstoque::GerarEstoqueInicial(std::int64_t codigo) {
  if (const auto recusa = RecusaGerarEstoque(codigo); !recusa.empty()) throw qv::core::AppError(recusa);
  TContagemEstoque c;
  c.Read(std::to_string(codigo));
  // Setting the status is what brings the lines into the ledger: DepoisDeAtualizar sees the change
  // during Atualiza, so nothing here calls BaixaEstoque.
  c.SetCampo("STATUS", "G");
  // A second count reaching "G" at the same time is refused by the table; the batch then rolls back.
  c.Atualiza();
}

}  // namespace qv::estoque
