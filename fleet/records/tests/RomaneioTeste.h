/*
 * Takes load-list tests from plain order rows to a stored list and back to text they can compare.
 * Pedido and Linha insert orders by SQL, Faz assembles and saves a list from them through the
 * romaneio functions, and Linhas and Cabecalho read it back as one string. The keys are shared
 * through members that stay 0 until SetUp or DoisPedidos fills them, so DoisPedidos must run
 * before o101_ or o102_ is used. Base has to set up its connection and company first and is torn
 * down last, after the rows made here are gone.
 */
#pragma once
// Load lists on the "db" fixture: a client, two routes and three products of the test's own, orders
// with their lines written as the order window stores them, and the lists' rows removed with the
// company. Over the record fixture or the window fixture.

#include <functional>
#include <string>
#include <vector>

#include "fleet/records/Romaneio.h"
#include "fleet/records/Rota.h"
#include "fleet/records/tests/FrotaTeste.h"

namespace qv::frota::teste {

// Base is a template parameter, so its members are not found by plain name: they need the using
// lines below or "this->". A base fixture must offer them all, and TrocaEmpresa too.
template <class Base>
class RomaneioDb : public Base {
 protected:
  using Base::dao_;
  using Base::empresa_;
  using Base::rede_;
  using Base::env_;
  using Base::Executa;
  using Base::Valor;
  using Base::Pessoa;
  using Base::mensagens_;
  void SetUp() override {
    Base::SetUp();
    // A fatal failure or a skip inside Base::SetUp only returns from that call. Without this check
    // the inserts below would still run.
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    cliente_ = Pessoa("CLIENTE ROMANEIO", "pes_fl_cliente");
    // The order matters: the first route gets external code 1 and the second 2, and a test checks
    // both.
    rota1_ = Rota("ROTA NORTE");
    rota2_ = Rota("ROTA SUL");
    p1_ = Produto("PRODUTO UM", 9001);
    p2_ = Produto("PRODUTO DOIS", 9002);
    p3_ = Produto("PRODUTO TRES", 9003);
  }
  void TearDown() override {
    // Without a connection there is nothing to delete, and only Base's part runs.
    if (dao_) {
      try {
        // Tests also write rows under the next company number. The session reaches one company's
        // rows at a time, so the deletes are repeated under each.
        for (auto r : {empresa_, empresa_ + 1}) {
          const std::string e = std::to_string(r);
          auto troca = this->TrocaEmpresa(r);
          // Rows that name others go first: lists before orders, order lines before their orders,
          // orders and addresses before routes. The server refuses to delete a route still in use.
          Executa({"DELETE FROM romaneio WHERE rom_cd_empresa = " + e,
                   "DELETE FROM pedido_item WHERE pei_cd_pedido IN (SELECT ped_cd_pedido FROM pedido WHERE "
                   "ped_cd_empresa = " + e + ")",
                   "DELETE FROM pedido WHERE ped_cd_empresa = " + e,
                   "DELETE FROM pessoa_endereco WHERE end_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE "
                   "pes_cd_empresa = " + e + ")",
                   "DELETE FROM rota WHERE rot_cd_empresa = " + e});
          if (r == empresa_)
            Executa({"DELETE FROM rota WHERE rot_cd_empresa = " + std::to_string(empresa_ + 1),
                     "DELETE FROM empresa WHERE emp_cd_rede = " + std::to_string(rede_) + " AND emp_cd_empresa = " +
                         std::to_string(empresa_ + 1)});
        }
        // Products belong to the network and not to a company, so they go once, after the order
        // lines that name them.
        qvtest::ownerSql(*env_, "DELETE FROM produto WHERE pro_cd_rede = " + std::to_string(rede_));
      } catch (...) {
      }
    }
    // Reached even when a delete above throws, so that Base can still clean up its own rows.
    Base::TearDown();
  }

  // The route is saved through its record class, which gives it its number, and the key is read
  // back from the same record.
  std::int64_t Rota(const std::string& nome) {
    TRota r;
    r.SetCampo("ROTA", nome);
    r.Insere();
    return Inteiro(r, "CODIGO");
  }
  // The key comes from the RETURNING clause, as the first column of the first row. It is not the
  // external code, such as 9001, that Linhas prints.
  std::int64_t Produto(const std::string& nome, int codigo) {
    return std::stoll(qvtest::ownerSql(*env_, "INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_rede) "
                                              "VALUES ('" + nome + "', " + std::to_string(codigo) + ", " +
                                                  std::to_string(rede_) + ") RETURNING pro_cd_produto")
                          .at(0)
                          .at(0));
  }
  // A normal order of the client on the route; `tipoDocumento` 2 ties it to an NFC-e.
  std::int64_t Pedido(int numero, std::int64_t rota, int tipoDocumento = 0, const char* status = "N") {
    const std::string e = std::to_string(empresa_);
    // The order's own totals are fixed at 10, whatever its lines say. A list total of 55.00 can
    // therefore only have come from the lines.
    Executa({"INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_destinatario, ped_cd_vendedor, "
             "ped_dt_emissao, ped_fl_status, ped_fl_statusfinanceiro, ped_vl_valorbruto, ped_vl_valorliquido, "
             "ped_cd_tipodocumento, ped_cd_rota) VALUES (" + e + ", " + std::to_string(numero) + ", " + cliente_ +
             ", " + cliente_ + ", current_date, '" + status + "', 'N', 10, 10, " + std::to_string(tipoDocumento) +
             ", " + std::to_string(rota) + ")"});
    // If a number is used twice in the company, the highest key is the order just inserted.
    return std::stoll(Valor("SELECT max(ped_cd_pedido) FROM pedido WHERE ped_cd_empresa = " + e +
                            " AND ped_cd_numeropedido = " + std::to_string(numero)));
  }
  // The value and the weight are for the whole line, not for one unit: 2 units with v = 20.00 add
  // 20.00 to a list, not 40.00.
  void Linha(std::int64_t pedido, int ordem, std::int64_t produto, double q, double v, double w,
             const char* cancelado = "N") {
    Executa({"INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
             "pei_vl_valorliquido, pei_vl_pesototal, pei_fl_cancelado) VALUES (" + std::to_string(pedido) + ", " +
             std::to_string(ordem) + ", " + std::to_string(produto) + ", " + std::to_string(q) + ", " +
             std::to_string(v) + ", " + std::to_string(w) + ", '" + cancelado + "')"});
  }
  // The note's two orders: 101 with P1 and P2, 102 with P1 and a cancelled P3.
  void DoisPedidos() {
    // The live lines come to 20.00 + 5.00 + 30.00 = 55.00; counting the cancelled one would give
    // 95.00.
    o101_ = Pedido(101, rota1_);
    Linha(o101_, 1, p1_, 2, 20.00, 1.0);
    Linha(o101_, 2, p2_, 1, 5.00, 0.5);
    o102_ = Pedido(102, rota1_);
    Linha(o102_, 1, p1_, 3, 30.00, 1.5);
    Linha(o102_, 2, p3_, 4, 40.00, 2.0, "S");
  }
  std::int64_t Faz(const std::vector<std::int64_t>& pedidos, const std::string& numeros) {
    TRomaneio r;
    qv::data::DataSet itens, ped;
    romaneio::Monta(r, itens, ped, pedidos, numeros);
    return romaneio::Grava(r, itens, ped, true);
  }
  // The product lines as "control:product quantity value weight" in control order.
  std::string Linhas(std::int64_t romaneio) {
    // Rounding fixes the number of decimals, so a quantity of 5 always reads "5.000" and the text
    // can be compared as it is.
    return Valor("SELECT string_agg(i.roi_cd_controle || ':' || p.pro_cd_codigo_externo || ' ' || "
                 "round(i.roi_vl_quantidade, 3) || ' ' || round(i.roi_vl_valortotal, 2) || ' ' || "
                 "round(i.roi_vl_pesototal, 3), '; ' ORDER BY i.roi_cd_controle) FROM romaneio_item i JOIN produto p "
                 "ON p.pro_cd_produto = i.roi_cd_codigoproduto WHERE i.roi_cd_romaneio = " +
                 std::to_string(romaneio));
  }
  std::string Cabecalho(std::int64_t romaneio) {
    // In PostgreSQL a null in any part makes the whole joined text null, so every column named
    // here must have a value.
    return Valor("SELECT rom_cd_numeroromaneio || '|' || rom_ds_descricao || '|' || round(rom_vl_valortotal, 2) || "
                 "'|' || round(rom_vl_pesototal, 3) || '|' || rom_fl_status || '|' || rom_cd_rota FROM romaneio "
                 "WHERE rom_cd_romaneio = " + std::to_string(romaneio));
  }
  // An empty result means that f raised nothing, which is why an exception without text comes back
  // as "(recusado)".
  static std::string Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const qv::core::AppError& e) {
      return e.Mensagem();
    } catch (const std::exception& e) {
      // A refusal already shown (the server's message went to the notifier).
      return *e.what() ? e.what() : "(recusado)";
    }
    return {};
  }
  // Whether the server ran the statement as the session's own batch.
  bool Aceita(const std::string& sql) {
    // The commit is inside the try as well, since a batched statement may be refused only when it
    // is sent.
    try {
      dao_->AbreTransacaoWeb();
      dao_->SQLOpenExecute(sql, true, nullptr, "Teste");
      const bool ok = dao_->ComiteWeb("Teste");
      // The messages are cleared on both paths, so that an expected refusal leaves none behind for
      // the rest of the test.
      mensagens_.clear();
      return ok;
    } catch (...) {
      // A failed commit may already have closed the transaction, so it is rolled back only if
      // still open.
      if (dao_->EmTransacao()) dao_->RollbackWeb();
      mensagens_.clear();
      return false;
    }
  }

  // Kept as text, as Pessoa returns it, because it goes straight into the SQL.
  std::string cliente_;
  std::int64_t rota1_ = 0, rota2_ = 0, p1_ = 0, p2_ = 0, p3_ = 0, o101_ = 0, o102_ = 0;
};


}  // namespace qv::frota::teste
