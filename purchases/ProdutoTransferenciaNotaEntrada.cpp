/*
 * Records quantities of inbound-invoice items to be transferred and turns marked records into an
 * outgoing NF-e. Incluir checks the typed rows and stores one record for each row kept, and Exclui
 * removes a record that has no NF-e yet. MontaNFeTransferencia reads the marked records back and
 * joins them with product data into an NFeOrigem. MontaNFeTransferenciaNotaEntrada hands that
 * result to TConstrutorNFe, which fills the note being assembled. A CODNFE of 1 or more is what
 * closes a record to both deletion and selection.
 */
#include "purchases/ProdutoTransferenciaNotaEntrada.h"

#include <map>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "platform/text/Texto.h"
#include "finance/Lancamento.h"
#include "finance/receber/Lote.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "reports/Consulta.h"
#include "purchases/OrigensNFeCompras.h"

namespace qv::compras {

TProdutoTransferenciaNotaEntrada::TProdutoTransferenciaNotaEntrada() : TClasseBase("TProdutoTransferenciaNotaEntrada") {}

void TProdutoTransferenciaNotaEntrada::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // Company and user come from the session at insert time, so Incluir doesn't set them.
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("USUARIO", qv::core::UsuarioLogado());
}

namespace transferencias {

namespace {
constexpr std::int64_t kCfopTransferencia = 265;
constexpr std::int64_t kCstTransferencia = 11;
constexpr std::int64_t kCsosnTransferencia = 10;
// Quantities carry three decimals: a typed 2,5 of 2,5 left is not "more".
constexpr double kFolga = 0.0005;

void Aviso(const std::string& texto) { qv::core::API::raiseException(texto); }
}  // namespace

std::string ValidaQuantidade(const ItemTransferencia& i) {
  // With 2.5 left, the limit is 2.5005, so a typed 2.5 passes despite floating-point noise while
  // 2.501 is refused.
  if (i.QUANTIDADETRANSF < 0 || i.QUANTIDADETRANSF > i.QUANTIDADENOTA + kFolga) return "Quantidade inválida!";
  return {};
}

int Incluir(const std::vector<ItemTransferencia>& itens) {
  // All rows are checked before the batch starts, so an invalid one raises before any record is
  // inserted. The pointers refer to elements of `itens`, which must stay unchanged until the batch
  // function has run.
  std::vector<const ItemTransferencia*> gravar;
  for (const auto& i : itens) {
    // Rows left at 0 are simply not transferred, so they are skipped without an error.
    if (i.QUANTIDADETRANSF <= 0) continue;
    if (const auto erro = ValidaQuantidade(i); !erro.empty()) Aviso(erro);
    gravar.push_back(&i);
  }
  if (gravar.empty()) qv::core::API::raiseException("Nenhum produto com quantidade maior que zero!");
  qv::finance::receber::EmLoteRepassando("TProdutoTransferenciaNotaEntrada", [&] {
    for (const auto* i : gravar) {
      TProdutoTransferenciaNotaEntrada o;
      o.SetCampo("CODPRODUTO", i->CODPRODUTO);
      o.SetCampo("QUANTIDADE", i->QUANTIDADETRANSF);
      o.SetCampo("VALORUNITARIO", i->VALORUNITARIO);
      o.SetCampo("DATAEMISSAO", qv::data::Date::Hoje());
      o.SetCampo("CODIGONOTAENTRADA", i->CODIGODOCUMENTO);
      o.SetCampo("CONTROLEDOCITEM", i->CONTROLEDOCITEM);
      o.Insere();
      // Throwing here leaves the batch function at the first record refused, and the remaining
      // rows are not inserted.
      if (!o.Ferro().empty()) throw qv::core::AppError("Erro ao Incluir", o.Ferro().front());
    }
  });
  return static_cast<int>(gravar.size());
}

void Exclui(std::int64_t codigo) {
  TProdutoTransferenciaNotaEntrada o;
  // The key is tested first, so a zero or negative one raises the message without a read.
  if (codigo <= 0 || !o.Read(std::to_string(codigo))) Aviso("Informe um registro de transferência para continuar!");
  // A CODNFE that is empty or can't be read as a number counts as 0, meaning no NF-e yet.
  if (o.GetCampo("CODNFE").TryInt64().value_or(0) >= 1)
    Aviso("Registro para transferência já gerou NF-e.Exclusão não permitida.");
  qv::finance::receber::EmLoteRepassando("TProdutoTransferenciaNotaEntrada", [&] { o.Apagar(); });
}

qv::estoque::NFeOrigem MontaNFeTransferencia(const std::vector<std::int64_t>& codigos, int tipoImposto) {
  (void)tipoImposto;
  if (codigos.empty()) Aviso("Informe um registro de transferência para continuar!");
  TProdutoTransferenciaNotaEntrada leitor;
  leitor.SetFiltro("CODIGO", qv::core::tcIn, qv::finance::ListaCodigos(codigos));
  // Quantities are kept by record key because the product query below is matched back to its
  // record through CODIGOTRANSFNOTAENTRADA.
  std::map<std::int64_t, double> quantidades;
  for (const auto& r : leitor.BDToList()) {
    // One record already used in an NF-e stops the whole selection, before any item is built.
    if (r->GetCampo("CODNFE").TryInt64().value_or(0) >= 1)
      Aviso("Registro já foi utilizado na NF-e.Não é possível selecionar!");
    quantidades[r->GetCampo("CODIGO").AsInt64()] = r->GetCampo("QUANTIDADE").AsDouble();
  }
  qv::estoque::NFeOrigem n;
  n.CODCFOP = kCfopTransferencia;
  n.origens = codigos;
  qv::data::DataSet ds;
  qv::reports::TConsulta().PegaDadosProdutosTransfNotaEntradaNFe(ds, codigos, qv::core::EmpresaLogada());
  int controle = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    qv::estoque::ItemNFeOrigem i;
    // Items are numbered from 1 in the order the query returns them.
    i.CONTROLEITEM = ++controle;
    i.CODPRODUTO = ds.FieldByName("CODIGO").AsInteger();
    i.CODIGOEXTERNOPRODUTO = ds.FieldByName("CODIGOEXTERNO").AsInteger();
    i.NOMEPRODUTO = ds.FieldByName("DESCRICAO").AsString();
    i.CODCFOP = kCfopTransferencia;
    i.CODUNIDADE = ds.FieldByName("CODUNIDADESAIDA").AsInteger();
    i.CODCSTORIGEM = ds.FieldByName("CODORIGEMCSTSAIDA").AsInteger();
    i.CODCST = kCstTransferencia;
    i.CODCSOSN = kCsosnTransferencia;
    i.ALIQUOTAICMS = ds.FieldByName("ALIQUOTAICMS").AsFloat();
    i.CODCSTPIS = ds.FieldByName("CODCSTPISSAIDA").AsInteger();
    i.CODCSTCOFINS = ds.FieldByName("CODCSTCOFINSSAIDA").AsInteger();
    i.IMPOSTOFEDERAL = ds.FieldByName("IMPNACIONALFEDERAL").AsFloat();
    i.IMPOSTOESTADUAL = ds.FieldByName("IMPESTADUAL").AsFloat();
    i.IMPOSTOMUNICIPAL = ds.FieldByName("IMPMUNICIPAL").AsFloat();
    i.origem = ds.FieldByName("CODIGOTRANSFNOTAENTRADA").AsInteger();
    const auto q = quantidades.find(i.origem);
    // The quantity is the one stored in the transfer record. It falls back to 1 only when the
    // row's record is not among those read above.
    i.QUANTIDADE = q == quantidades.end() ? 1 : q->second;
    i.VALORUNITARIO = qv::data::Currency::FromDouble(ds.FieldByName("VALORUNITARIO").AsFloat());
    i.VALORCUSTO = qv::data::Currency::FromDouble(ds.FieldByName("VALORCUSTO").AsFloat());
    const std::int64_t unidade = ds.FieldByName("CODUNIDADETRIBUTADA").AsInteger();
    if (unidade >= 1) {
      i.QUANTIDADEUNITTRIBUTADA = ds.FieldByName("QUANTIDADETRIBUTADA").AsFloat();
      // The product's factor converts the commercial quantity: with a factor of 0.5 and 10 units
      // transferred, the taxed quantity is 5.
      i.QUANTIDADETRIBUTADA = i.QUANTIDADEUNITTRIBUTADA * i.QUANTIDADE;
      i.CODUNIDADETRIBUTADA = unidade;
    } else {
      i.QUANTIDADEUNITTRIBUTADA = i.QUANTIDADE;
      i.QUANTIDADETRIBUTADA = i.QUANTIDADE;
      // Without a tax unit of its own, the item is taxed in its outgoing unit and for the same
      // quantity.
      i.CODUNIDADETRIBUTADA = i.CODUNIDADE;
    }
    n.itens.push_back(std::move(i));
  }
  return n;
}

}  // namespace transferencias

bool MontaNFeTransferenciaNotaEntrada(const std::vector<std::int64_t>& marcados, qv::nfe::TNFeEmMontagem& j,
                                      qv::nfe::TRespostasMontagem& respostas) {
  using qv::data::Variant;
  // The items are gathered before the builder is created, so an empty selection or an already used
  // record raises before `j` is handed to it.
  const auto nota = transferencias::MontaNFeTransferencia(marcados, 0);
  qv::nfe::TConstrutorNFe c(OrigemNFeProdutoTransfNotaEntrada(), "Montando NF-e.", j, respostas);
  if (!c.Aberta()) return false;
  c.Origens(nota.origens);
  qv::nfe::GravaCampo(j.cdsDados, "CODCFOP", Variant(nota.CODCFOP));
  // The session's PIS and COFINS rates, as the NF-e window reads them for its own items.
  Variant pis(0.0), cofins(0.0);
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    // The company setting is text, so it is trimmed and then parsed; blank or unreadable text
    // gives a rate of 0. The rate also stays 0 when there is no connection instance.
    pis = Variant(Variant(std::string(qv::text::Apara(dao->CampoEmpresa("TRIBUTACAOPIS")))).TryDouble().value_or(0));
    cofins = Variant(Variant(std::string(qv::text::Apara(dao->CampoEmpresa("TRIBUTACAOCOFINS")))).TryDouble().value_or(0));
  }
  // Read once from the header after the builder has opened the note, then copied to each item.
  const Variant local = j.cdsDados.FieldByName("LOCALESTOQUE").Value();
  qv::estoque::PreencheItensNFe(c, nota.itens, [&](qv::data::DataSet& item, const qv::estoque::ItemNFeOrigem& o) {
    auto& cfops = j.cdsComboCFOPItens;
    // The stock flags come from the item's CFOP row. When the list is closed or lacks that CFOP,
    // both default to "S".
    const bool achou = cfops.Active() && cfops.Locate("CODIGO", {Variant(o.CODCFOP)});
    qv::nfe::GravaCampo(item, "MOVIMENTAESTOQUE", achou ? cfops.FieldByName("MOVIMENTAESTOQUE").Value() : Variant("S"));
    qv::nfe::GravaCampo(item, "ALTERAESTOQUE", achou ? cfops.FieldByName("ALTERAESTOQUE").Value() : Variant("S"));
    qv::nfe::GravaCampo(item, "LOCALESTOQUE", local);
    qv::nfe::GravaCampo(item, "ALIQUOTAPIS", pis);
    qv::nfe::GravaCampo(item, "ALIQUOTACOFINS", cofins);
  });
  // Conclui closes the assembly, so it must follow the header fields and the items.
  c.Conclui();
  return true;
}

}  // namespace qv::compras
