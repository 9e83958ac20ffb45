// The product window's checks before a save: scale sector, duplicate barcodes, the fiscal data the
// company's tax regime requires and the CFOP/CST combinations it refuses.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>

#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "registers/ProdutoRegras.h"
#include "reports/Consulta.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::TMensagem;
using qv::core::Variant;
namespace gui = qv::core::gui;
namespace regras = produto_regras;

// Shows the warning first and then brings the tab with the field to the front; a null tab leaves
// the current one in place, as the revenue nature check does.
void TForm_Cadastro_Produto::Aviso(QWidget* aba, const std::string& texto) {
  gui::API::Mensagem(texto, TMensagem::TmAviso);
  if (aba) pcDadosProduto->setCurrentWidget(aba);
}

// Refusals come in two kinds. Setting resultado to false lets the later checks run, so one save
// can show several warnings, while a direct return stops at that message. The method also changes
// data on the way: it can null CODCFOPSAIDA, and ValidaGrade can post rows and rewrite variant
// prices.
bool TForm_Cadastro_Produto::ValidaDados() {
  bool resultado = true;
  const int tipo = qv::text::Estreito<int>(Int("TIPO"), "TIPO");
  const bool servico = tipo == regras::kTipoServico;
  // A scale product needs its sector in the logged company.
  if (cdsDados.FieldByName("BALANCA").AsString() == "S") {
    // The order of the conditions matters: Locate places the cursor on the logged company's row,
    // and only then is the sector read from it. A closed dataset, a company without a row and a
    // sector of 0 all count as no sector.
    const bool temSetor =
        cdsProdutoSetor.Active() &&
        cdsProdutoSetor.Locate("CODEMPRESA", {qv::data::Variant(qv::core::SessaoAtiva().IDEmpresa())}) &&
        cdsProdutoSetor.FieldByName("CODIGOEXSETOR").AsInteger() != 0;
    if (!temSetor) {
      Aviso(tsGerais, "Preencher Setor para produto tipo balança");
      resultado = false;
    }
  }

  // A child row still being typed.
  if (!grpCadastroInsumos->isHidden()) {
    // isHidden() is true only for a panel that was itself hidden. isVisible() would also be false
    // for an open panel on a tab that is not in front, and the pending row would be missed. Only
    // the first open panel is reported, and the variant check waits until none is open.
    Aviso(tsComposicao, "Favor Confirmar lançamento da composição");
    resultado = false;
  } else if (!gbInfDadosPromocionais->isHidden()) {
    Aviso(tsDadosPromocionais, "Favor Confirmar lançamento do preço promocional");
    resultado = false;
  } else if (!gbDadosfcp->isHidden()) {
    Aviso(tsFundoPobreza, "Favor Confirmar lançamento do fundo de pobreza");
    resultado = false;
  } else if (cdsDados.FieldByName("GRADE").AsString() == "S" && !ValidaGrade()) {
    // ValidaGrade has already shown its own message, so nothing is added here.
    return false;
  }
  // Runs only while no check above has failed, so its messages don't pile on top of theirs.
  if (resultado && !ValidaReformaTributaria()) return false;

  if (tipo == regras::kTipoComposto || tipo == regras::kTipoCombo) {
    const double insumos = CalculaCustoTotalComposicao();
    const double preco = Num("PRECO");
    auto reais = [](double x) {
      return "R$ " + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 2).toStdString();
    };
    // Only a cost strictly above the price asks for confirmation: inputs of 12.50 against a price
    // of 10.00 ask, inputs of 10.00 don't. Answering no ends the validation.
    if (insumos > preco &&
        !gui::API::Mensagem("Valor Total de insumos ( " + reais(insumos) + " ) superior ao valor de venda do produto ( " +
                                reais(preco) + " ).\r\nDeseja realmente manter esse valor?",
                            TMensagem::TmConfirma))
      return false;
  }

  // Duplicate barcodes: only a code of digits is looked up.
  const std::string barras(qv::text::Apara(cdsDados.FieldByName("CODIGOBARRAS").AsString()));
  // The code is trimmed first, so " 789 " is searched as "789", while an empty code or one such as
  // "AB12" skips the search and may repeat.
  if (!barras.empty() && qv::text::TodosDigitos(barras)) {
    qv::reports::TConsulta q;
    qv::data::DataSet iguais;
    // The search covers the whole REDE of the session, not just the logged company.
    std::string sql = "SELECT TProduto.CODIGOEXTERNO AS CODIGOEXTERNO , TProduto.DESCRICAO AS DESCRICAO FROM TProduto "
                      "WHERE TProduto.REDE = " +
                      std::to_string(qv::core::SessaoAtiva().IDRede()) + " AND TProduto.CODIGOBARRAS = " +
                      qv::core::SqlTexto(barras);
    const std::int64_t codigo = Int("CODIGO");
    // Leaves the product being edited out of its own search; without a positive CODIGO there is no
    // row to leave out.
    if (codigo > 0) sql += " AND TProduto.CODIGO <> " + std::to_string(codigo);
    q.ExecutaRelatorio(iguais, q.ConverteClasseToSQL(sql + " ORDER BY TProduto.CODIGOEXTERNO "));
    const int achados = iguais.Active() ? iguais.RecordCount() : 0;
    if (achados > 0) {
      std::string lista;
      int n = 0;
      // At most four products are named, which keeps the message short when many share the code;
      // achados still holds the full count.
      for (iguais.First(); !iguais.Eof() && n < 4; iguais.Next(), ++n)
        lista += "\r\nCod: " + iguais.FieldByName("CODIGOEXTERNO").AsString() + " - " +
                 iguais.FieldByName("DESCRICAO").AsString();
      if (achados >= 4) lista += "\r\nETC...";
      if (PermiteCodigoBarraExistente == "N") {
        // An existing product keeps a barcode it already had (legacy duplicates); changing it to
        // one in use is blocked like a new product's.
        const bool mudou = Incluindo || codigoBarrasLido_ != barras;
        if (mudou) {
          gui::API::Mensagem("Sistema bloqueado para cadastro de código de barras iguais.\r\nCódigo de barras do "
                             "produto " + lista + "\r\n",
                             TMensagem::TmErro);
          if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtCodBarrasProduto"))) e->setFocus();
          return false;
        }
      } else if (!gui::API::Mensagem("Existem " + std::to_string(achados) + " produtos com o mesmo código de barras" +
                                         lista + "\r\nDeseja realmente gravar com código de barras repetido?",
                                     TMensagem::TmConfirma)) {
        return false;
      }
    }
  }

  // A stored zero becomes null, so that an absent CFOP has a single form in the record.
  if (Int("CODCFOPSAIDA") == 0 && !cdsDados.FieldByName("CODCFOPSAIDA").IsNull())
    cdsDados.FieldByName("CODCFOPSAIDA").Clear();

  if (!regras::UsaCsosn(RegimeTributario)) {
    // One of the two CSTs, PIS or COFINS, is enough to require the revenue nature. Services are
    // exempt from this check.
    if (!servico && regras::EscrituraPisCofins(RegimeTributario) &&
        (regras::CstPedeNaturezaReceita(Int("CODCSTPISSAIDA")) ||
                     regras::CstPedeNaturezaReceita(Int("CODCSTCOFINSSAIDA"))) &&
        Int("CODNATUREZARECEITA") == 0) {
      Aviso(nullptr, "Preencha a natureza da receita!");
      return false;
    }
    if (!servico && regras::CstComReducao(Int("CODCSTSAIDA")) &&
        !regras::ReducaoValida(Num("PERCENTUALREDBC"), cdsDados.FieldByName("PERREDUCAOZERADA").AsString())) {
      Aviso(tsContabeis, "CST de redução de base de cálculo porém com valor de redução base de cálculo inválido. !");
      if (auto* e = findChild<QLineEdit*>(QStringLiteral("edtPercentualRedBC"))) e->setFocus();
      return false;
    }
    // Unlike the checks around it, this one has no exemption for services: both output CSTs are
    // required of them too.
    if (Int("CODCSTPISSAIDA") == 0 || Int("CODCSTCOFINSSAIDA") == 0) {
      gui::API::Mensagem("Favor lançar CST de PIS e COFINS Saída. ", TMensagem::TmErro);
      return false;
    }
    // The input CSTs are demanded only under kLucroReal, and only for goods.
    if (!servico && RegimeTributario == regras::kLucroReal &&
        (Int("CODCSTPISENTRADA") == 0 || Int("CODCSTCOFINSENTRADA") == 0)) {
      gui::API::Mensagem("Favor lançar cst de pis e cofins Entrada. ", TMensagem::TmErro);
      return false;
    }
  } else if (!servico && Int("CODCSOSN") == 0) {
    gui::API::Mensagem("Preencha o CSOSN!", TMensagem::TmErro);
    return false;
  }
  if (servico && Int("CODIGOSERVICO") == 0) {
    gui::API::Mensagem("Preencha o Código do Serviço de ISS!", TMensagem::TmErro);
    return false;
  }
  // The output combination is tested first and the input one only if it passes, so at most one of
  // the two messages appears.
  if (!servico && (!ValidaCombinacaoCfopSaidaCstouCsosn() || !ValidaCombinacaoCfopEntradaCstouCsosn())) return false;

  if (cdsDados.FieldByName("VENDAONLINE").AsString() == "S" && Num("PESO") <= 0) {
    Aviso(tsGerais, "Favor Informar o Peso para Venda Online");
    resultado = false;
  }
  return resultado;
}

// The variants' stock per location must add up to the product's fiscal stock there; prices that
// differ from the product's are offered to be aligned.
bool TForm_Cadastro_Produto::ValidaGrade() {
  // Posts a row still being edited, so that the emptiness test and the price comparison see what
  // was typed.
  if (janelas::EmEdicao(cdsProduto_Grade)) cdsProduto_Grade.Post();
  if (cdsProduto_Grade.IsEmpty()) {
    Aviso(tsGrade, "Favor adicionar as grades do produto");
    return false;
  }
  if (cdsEstoque.IsEmpty()) return true;
  // Amounts are compared as text with two decimals, which hides binary rounding: 0.1 + 0.2 and 0.3
  // differ as doubles, but both give "0,30".
  auto f2 = [](double x) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 2).toStdString(); };
  // Puts the grid's filter back on whichever return or exception leaves the method from here on.
  // The returns above come before the filter is touched.
  struct Refiltra {
    TForm_Cadastro_Produto* j;
    ~Refiltra() { j->FiltraEstoqueGrade(); }
  } refiltra{this};
  if (janelas::EmEdicao(cdsProduto_GradeEstoque)) cdsProduto_GradeEstoque.Post();
  // The filter has to be off, or the sum and the scan below would see only the rows it lets
  // through.
  cdsProduto_GradeEstoque.SetFiltered(false);
  const double totalProduto = cdsEstoque.Soma("FISCAL").TryDouble().value_or(0.0);
  const double totalGrade = cdsProduto_GradeEstoque.Soma("QUANTIDADE").TryDouble().value_or(0.0);
  if (f2(totalProduto) != f2(totalGrade)) {
    for (cdsEstoque.First(); !cdsEstoque.Eof(); cdsEstoque.Next()) {
      const std::int64_t local = cdsEstoque.FieldByName("CODLOCALESTOQUE").AsInteger();
      // Adds up the variants of this one location; the first location that disagrees with its
      // fiscal stock ends the check and is named in the message.
      double soma = 0;
      for (cdsProduto_GradeEstoque.First(); !cdsProduto_GradeEstoque.Eof(); cdsProduto_GradeEstoque.Next())
        if (cdsProduto_GradeEstoque.FieldByName("CODLOCALESTOQUE").AsInteger() == local)
          soma += cdsProduto_GradeEstoque.FieldByName("QUANTIDADE").AsFloat();
      const double fiscal = cdsEstoque.FieldByName("FISCAL").AsFloat();
      if (f2(soma) != f2(fiscal)) {
        const std::string nome = cdsEstoque.FieldByName("DESCRICAO").AsString();
        Aviso(tsGrade, "Favor adicionar as quantidades de grade corretamente\r\nQuantidade total do produto no estoque " +
                           nome + " é de " + f2(fiscal) + "\r\nQuantidade lançada na grade do estoque " + nome +
                           " é de " + f2(soma));
        return false;
      }
    }
  }
  const double preco = Num("PRECO");
  // Row numbers are collected first and the rows edited afterwards, so the scan is not disturbed
  // by Edit and Post. Declining the question leaves the prices different and the grid still
  // passes.
  std::vector<int> divergentes;
  for (cdsProduto_Grade.First(); !cdsProduto_Grade.Eof(); cdsProduto_Grade.Next())
    if (f2(cdsProduto_Grade.FieldByName("PRECO").AsFloat()) != f2(preco)) divergentes.push_back(cdsProduto_Grade.RecNo());
  if (!divergentes.empty() &&
      gui::API::Mensagem("Existe divergência entre preço da grade e do produto\r\nDeseja atualizar o preço da grade "
                         "utilizando o mesmo preço da produto?",
                         TMensagem::TmConfirma))
    for (const int linha : divergentes) {
      cdsProduto_Grade.SetRecNo(linha);
      cdsProduto_Grade.Edit();
      cdsProduto_Grade.FieldByName("PRECO").SetValue(qv::core::Variant(preco));
      cdsProduto_Grade.Post();
    }
  cdsProduto_Grade.First();
  return true;
}

// The rule function returns the text of the refusal, and an empty text means the combination is
// accepted. Zero is passed on for codes not filled in.
bool TForm_Cadastro_Produto::ValidaCombinacaoCfopSaidaCstouCsosn() {
  const std::string erro =
      regras::CombinacaoCfopSaida(RegimeTributario, Int("CODCFOPSAIDA"), Int("CODCSOSN"), Int("CODCSTSAIDA"));
  if (erro.empty()) return true;
  gui::API::Mensagem(erro, TMensagem::TmErro);
  return false;
}

// Works like the output check, but is also given ALTERADADOSENTRADA and takes neither the regime
// nor the CSOSN.
bool TForm_Cadastro_Produto::ValidaCombinacaoCfopEntradaCstouCsosn() {
  const std::string erro = regras::CombinacaoCfopEntrada(cdsDados.FieldByName("ALTERADADOSENTRADA").AsString(),
                                                         Int("CODCFOPENTRADA"), Int("CODCSTENTRADA"));
  if (erro.empty()) return true;
  gui::API::Mensagem(erro, TMensagem::TmErro);
  return false;
}

}  // namespace qv::registers
