/*
 * Works out what receivable titles owe and writes their receipt, grouping and write-off. A receipt
 * runs in a fixed order: CalculaTotais fills each line's received value and the totals, the
 * refusals are tested, the partial receipt is confirmed, and only then does one batch check the
 * titles on the server and write them with their Pix, card, cheque, remainder and credit records.
 * A paid Pix charge is turned into a one-line receipt and takes the same path. Interest and fine
 * are computed separately and reach the receipt only as a line's surcharge. Grouping and write-off
 * leave the change of the existing titles to server functions.
 */
#include "finance/receber/RecebimentoTitulos.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/Lancamento.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/Lote.h"
#include "finance/receber/PessoaCredito.h"
#include "finance/receber/TituloReceber.h"
#include "core/data/Filtro.h"
#include "platform/data/CurrencyAbnt.h"
#include "finance/receber/TransferenciaBancariaTovanel.h"
#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

namespace qv::finance::receber {

using qv::data::Currency;
using qv::data::Date;
using qv::core::EmpresaLogada;
using qv::core::MaquinaLogada;
using qv::core::UsuarioLogado;

// Copies the terms of the session's company into a plain struct, so the calculations below need no
// further access to the configuration.
DadosJurosMulta DadosJurosMulta::DaEmpresa() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocTitulosReceber);
  const auto& t = cfg.TituloReceber();
  DadosJurosMulta d;
  d.exibeDadosSobreJuros = t.exibedadossobrejuros();
  d.tipoJuros = t.tipojuros();
  d.percentualJuros = t.percentualjuros();
  d.tipoMulta = t.tipomulta();
  d.valorMultaAplicada = t.valormultaaplicada();
  return d;
}

// Adds to `juros` and `multa` without clearing them, so the caller must start both at zero unless
// it wants a sum over several titles.
void CalculaJurosMulta(const DadosJurosMulta& d, Currency valor, Date vencimento, Date hoje, double& juros,
                       Currency& multa) {
  if (d.exibeDadosSobreJuros != "S") return;
  // A title due today is not overdue yet, and one without a due date never is. Either way `dias`
  // is 0 and no interest accrues.
  const bool vencido = !vencimento.IsZero() && vencimento < hoje;
  const int dias = vencido ? hoje.Serial() - vencimento.Serial() : 0;
  const double v = valor.ToDouble();
  // Simple interest on the original value: "D" takes the rate per day, "M" per month of 30 days.
  // 1000.00 at 3 percent a month, 10 days late, gives 1000 × 0.001 × 10 = 10.00. Another kind adds
  // nothing.
  if (d.tipoJuros == "D")
    juros += v * (d.percentualJuros / 100.0) * dias;
  else if (d.tipoJuros == "M")
    juros += v * (d.percentualJuros / 30.0 / 100.0) * dias;
  if (!vencido || d.valorMultaAplicada <= 0) return;
  // The fine is charged once, however many days have passed: "F" is an amount, "S" a percentage,
  // so 2 percent of 250.00 is 5.00. The percentage is scaled by 10000 to become an integer; the
  // divisor's two `kEscala` factors remove that scale and the value's own, so the literal and
  // `kEscala` must agree. The 128-bit operands leave room for the product.
  if (d.tipoMulta == "F")
    multa += Currency::FromDouble(d.valorMultaAplicada);
  else if (d.tipoMulta == "S")
    // valor × pct / 100 rounded once from its exact value.
    multa += Currency::ArredondaAbnt(static_cast<qv::data::Int128>(valor.Raw()) *
                                         static_cast<qv::data::Int128>(std::llround(d.valorMultaAplicada * 10000)),
                                     static_cast<qv::data::Int128>(100) * Currency::kEscala * Currency::kEscala);
}

// With 1000.00 at 1 percent a month, 10 days late, and a fixed fine of 2.00, the interest of
// 3.3333 plus the fine gives a surcharge of 5.33.
Currency AcrescimoJurosMulta(const DadosJurosMulta& d, Currency valor, Date vencimento, Date hoje) {
  double j = 0;
  Currency m;
  CalculaJurosMulta(d, valor, vencimento, hoje, j, m);
  // The interest stays exact until here; the surcharge written is rounded once.
  return qv::data::ArredondaAbnt(Currency::FromDouble(j) + m);
}

std::string MoedaRodape(Currency v) { return " R$ " + v.Formata(2); }

std::string TextoValorTitulo(const DadosJurosMulta& d, Currency valor, Date vencimento, Date hoje) {
  if (d.exibeDadosSobreJuros != "S") return "   Vl. Título" + MoedaRodape(valor);
  double jd = 0;
  Currency m;
  CalculaJurosMulta(d, valor, vencimento, hoje, jd, m);
  const Currency j = qv::data::ArredondaAbnt(Currency::FromDouble(jd));
  const bool multa = m > 0;
  // With a daily or monthly rate configured the interest is shown even when it is zero, as for a
  // title not yet due; the fine appears only when there is one.
  if (d.tipoJuros == "D" || d.tipoJuros == "M") {
    if (multa)
      return " Juros" + MoedaRodape(j) + "   Multa" + MoedaRodape(m) + "   Título C/ Juros/Multa" +
             MoedaRodape(valor + j + m);
    return " Juros" + MoedaRodape(j) + "   Título C/ Juros" + MoedaRodape(valor + j);
  }
  std::string s = "   Vl. Título" + MoedaRodape(valor);
  if (multa) s += " Multa" + MoedaRodape(m) + "   Título C/Multa" + MoedaRodape(valor + m);
  return s;
}

// Changes `linhas` as well as returning the totals, so it must run before anything reads
// `valorRecebido`. For a title of 100.00 with a discount of 5.00 and a surcharge of 2.00, the due
// amount is 97.00; cash of 60.00 leaves 37.00, and cash of 120.00 gives change of 23.00.
TotaisRecebimento CalculaTotais(std::vector<LinhaRecebimento>& linhas, const FormasRecebimento& f) {
  TotaisRecebimento t;
  Currency desconto, acrescimo;
  for (const auto& l : linhas) {
    t.aReceber += l.valor;
    desconto += l.desconto;
    acrescimo += l.acrescimo;
  }
  // With several titles only cash is offered.
  t.recebido = linhas.size() == 1 ? f.dinheiro + f.cheques + f.cartoes + f.credito + f.pix : f.dinheiro;
  t.devido = t.aReceber + acrescimo - desconto;
  // A single title takes everything paid, change included. With several, each takes its full net
  // value as soon as any cash is given; the cash is not shared out, so the caller has to refuse a
  // total that does not match.
  for (auto& l : linhas)
    l.valorRecebido = linhas.size() == 1 ? t.recebido : (t.recebido > 0 ? l.Liquido() : Currency());
  // Rounded to cents, so a difference smaller than that opens no remainder and gives no change.
  const Currency r = (t.aReceber - (t.recebido + desconto - acrescimo)).Arredonda(2);
  if (r >= 0) {
    t.restante = r;
  } else if (!f.TemOutraForma()) {
    t.troco = -r;
  }
  return t;
}

// A third party's line keeps what was typed, and any kind other than "J" is checked as a CPF. For
// the customer's own cheque, kind, issuer and document are overwritten from the register, but only
// once all three register checks have passed.
void PreparaCheque(LinhaCheque& c, std::int64_t cliente) {
  if (c.terceiros) {
    const bool fisica = c.tipoPessoa != "J";
    if (fisica ? !qv::text::ValidarCPF(c.cnpjCpf) : !qv::text::ValidarCNPJ(c.cnpjCpf))
      qv::core::API::raiseException(fisica ? "CPF do emissor inválido!" : "CNPJ do emissor inválido!");
  } else {
    qv::core::TClasseBase pessoa("TPessoa");
    if (!pessoa.Read(std::to_string(cliente))) qv::core::API::raiseException("Cliente não encontrado");
    const std::string tipo = pessoa.GetCampo("TIPOPESSOA").AsString();
    if (tipo != "F" && tipo != "J")
      qv::core::API::raiseException("Cliente deve ser pessoa física ou jurídica para recebimento em cheque!");
    const std::string documento = pessoa.GetCampo(tipo == "J" ? "CNPJ" : "CPF").AsString();
    if (qv::text::Apara(documento).empty())
      throw qv::core::AppError("Erro no cadastro do cliente", tipo == "J"
                                                                  ? "CNPJ não informado no cadastro, favor proceda a correção"
                                                                  : "CPF não informado no cadastro, favor proceda a correção");
    c.tipoPessoa = tipo;
    c.emissor = pessoa.GetCampo("NOME").AsString();
    c.cnpjCpf = documento;
  }
  // Missing fields are gathered first and reported together, so the user sees the complete list in
  // one message.
  std::string faltam;
  if (c.banco <= 0) faltam += " - Banco. \r\n";
  if (qv::text::Apara(c.agencia).empty()) faltam += " - Agência. \r\n";
  if (qv::text::Apara(c.conta).empty()) faltam += " - Nº da Conta. \r\n";
  if (qv::text::Apara(c.numero).empty()) faltam += " - Nº do Cheque. \r\n";
  if (c.valor <= 0) faltam += " - Valor. \r\n";
  if (!faltam.empty())
    qv::core::API::raiseException("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + faltam);
}

// Returns false without writing when the title or amount is not positive, or when the title is
// missing or no longer "A". A missing Pix account raises instead, because it needs a configuration
// change.
bool QuitaCobrancaPix(std::int64_t titulo, Currency recebido, Date data) {
  if (titulo <= 0 || recebido <= 0) return false;
  TTituloReceber t;
  if (!t.Read(std::to_string(titulo)) || t.GetCampo("STATUS").AsString() != "A") return false;
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(EmpresaLogada(), qv::app::tpDocTODOS);
  Recebimento r;
  r.conta = static_cast<std::int64_t>(cfg.Tovanel().ContaRecebimento());
  if (r.conta <= 0) qv::core::API::raiseException(kSemContaPix);
  r.centroCusto = static_cast<std::int64_t>(cfg.Tovanel().CentroCusto());
  r.planoConta = static_cast<std::int64_t>(cfg.Tovanel().PlanoContas());
  r.data = data;
  r.formas.pix = recebido;
  // The line carries no fingerprint, so GravaRecebimento reads the title again inside its batch
  // after the server's check. Discount and surcharge stay zero, which makes the whole VALOR due:
  // 80.00 paid on 100.00 leaves a new title of 20.00, and more than 100.00 is refused.
  LinhaRecebimento l;
  l.codigo = titulo;
  l.cliente = t.GetCampo("CODCLIENTE").AsInt64();
  l.numero = t.GetCampo("NUMEROTITULO").AsString();
  l.descricao = t.GetCampo("DESCRICAO").AsString();
  l.nomeCliente = t.GetCampo("NOMECLIENTE").AsString();
  l.vencimento = t.GetCampo("VENCIMENTO").AsDate();
  l.valor = t.GetCampo("VALOR").AsCurrency();
  r.linhas.push_back(l);
  // What the payer paid is what the charge asked: a smaller amount leaves the rest open.
  return GravaRecebimento(r, [](const char*) { return true; });
}

std::string DescricaoRestante(const std::string& descricao) {
  std::string s = descricao;
  const std::string prefixo = kPrefixoRestante;
  // Earlier prefixes are removed before one is added, so a remainder that is itself paid in part
  // does not pile them up and lose its own text to the cut at 35.
  for (std::size_t p; (p = s.find(prefixo)) != std::string::npos;) s.erase(p, prefixo.size());
  return prefixo + qv::data::utf8::Truncate(s, 35);
}

namespace {

// Codes 3 and 7 become ARRAY[3,7]::bigint[]. The cast gives an empty list a type, which PostgreSQL
// requires.
std::string ListaSql(const std::vector<std::int64_t>& codigos) {
  std::string s;
  for (auto c : codigos) s += (s.empty() ? "" : ",") + std::to_string(c);
  return "ARRAY[" + s + "]::bigint[]";
}

}  // namespace

namespace {

// Stands in for Read. Giving each field the same old and new value makes the listed state the
// baseline, so the fields set afterwards are the ones that differ from it.
void ComoListado(TTituloReceber& titulo, const LinhaRecebimento& l) {
  // A column the list does not show is neither known nor written: its value stands as its old one.
  for (auto& c : titulo.Campos()) {
    c.SetValorOld(qv::core::Variant::Null());
    c.SetValor(qv::core::Variant::Null());
  }
  // Listed columns the record does not have are skipped, and an empty value is stored as null.
  for (const auto& [nome, valor] : l.listado)
    if (auto* c = titulo.CampoByName(nome)) {
      const qv::core::Variant v = valor.IsEmpty() ? qv::core::Variant::Null() : valor;
      c->SetValorOld(v);
      c->SetValor(v);
    }
  titulo.SetCamposCarregados(true);
}

}  // namespace

// The refusals and the question all come before the batch, so no transaction waits for the user.
// False covers both a declined question and an empty receipt.
bool GravaRecebimento(Recebimento& r, const std::function<bool(const char*)>& confirmaParcial) {
  if (r.linhas.empty()) return false;
  const bool um = r.linhas.size() == 1;
  const TotaisRecebimento t = CalculaTotais(r.linhas, r.formas);
  bool parcial = false;
  // Only a single title can be received in part, and only if something was paid. For several
  // titles any shortfall is refused without asking.
  if (t.restante > 0) {
    if (!um) qv::core::API::raiseException(kInferiorVarios);
    if (t.recebido <= 0) qv::core::API::raiseException(kNenhumValor);
    if (!confirmaParcial(kPerguntaParcial)) return false;
    parcial = true;
  }
  const auto& f = r.formas;
  // `p` leaves out the customer credit and `outras` leaves out the cash, so cash alone may exceed
  // the amount due and become change. With 100.00 due, 120.00 in cash passes, while 70.00 in cash
  // plus 40.00 by Pix is refused.
  const Currency p = f.cheques + f.cartoes + f.dinheiro + f.pix;
  const Currency outras = f.cheques + f.cartoes + f.pix + f.credito;
  if (p > 0 && outras > 0 && p > t.devido) qv::core::API::raiseException(kOutrasFormasSuperior);
  if (!um && t.troco > 0) qv::core::API::raiseException(kSuperiorVarios);
  // Change kept as customer credit only where the company allows it; otherwise the cash posted is
  // what was due, not what was handed over.
  const Currency creditoGerado = um && r.permiteCredito ? t.troco : Currency();
  // The two parts add up to the change. For a title of 100.00 paid with 120.00 in cash, 20.00 is
  // either all credit or all handed back.
  const Currency trocoDevolvido = t.troco - creditoGerado;

  std::vector<std::int64_t> codigos;
  for (const auto& l : r.linhas) codigos.push_back(l.codigo);
  // Titles the list showed with their fingerprint are written from the list's values, checked by the
  // server as listed: the save is the receipt's one request.
  const bool listados =
      std::all_of(r.linhas.begin(), r.linhas.end(), [](const LinhaRecebimento& l) { return !l.versao.empty(); });
  // The first title as saved: the remainder of a partial receipt copies it.
  std::unique_ptr<TTituloReceber> primeiro;
  EmLote("TTituloReceber", [&] {
    auto& gw = qv::core::GatewaySQL();
    // The server's check is issued before the first title is written. One line without a
    // fingerprint sends the whole receipt down the other path, where each title is read.
    if (listados) {
      for (const auto& l : r.linhas)
        gw.Executa("SELECT financeiro.recebe_titulo_confere(" + std::to_string(l.codigo) + ", " +
                       qv::core::SqlTexto(l.versao) + ", " +
                       qv::core::SqlLiteral(qv::core::Variant(l.valor), qv::core::ftCurrency) + ", " +
                       qv::core::SqlLiteral(qv::core::Variant(um ? f.credito : Currency()), qv::core::ftCurrency) +
                       ")",
                   "TTituloReceber");
    } else {
      gw.Executa("SELECT financeiro.exige_titulos_receber_abertos(" + ListaSql(codigos) + ")", "TTituloReceber");
    }
    for (auto& l : r.linhas) {
      auto lido = std::make_unique<TTituloReceber>();
      TTituloReceber& titulo = *lido;
      if (listados)
        ComoListado(titulo, l);
      else if (!titulo.Read(std::to_string(l.codigo)))
        qv::core::API::raiseException("Título não localizado: " + l.numero);
      // The title is credited with what it owed, wherever the change went: 120.00 − 20.00 = 100.00
      // in both cases.
      const Currency recebido = um ? l.valorRecebido - trocoDevolvido - creditoGerado : l.valorRecebido;
      titulo.SetCampo("RECEBIMENTO", r.data);
      titulo.SetCampo("VALORRECEBIDO", recebido);
      titulo.SetCampo("DESCONTO", l.desconto);
      titulo.SetCampo("ACRESCIMO", l.acrescimo);
      titulo.SetCampo("STATUS", "R");
      titulo.SetCampo("USUARIORECEBIMENTO", UsuarioLogado());
      titulo.SetCampo("MAQUINARECEBIMENTO", MaquinaLogada());
      // Both amounts are cleared first, so a form not used in this receipt is saved as zero.
      titulo.SetCampo("VALORDINHEIRO", Currency());
      titulo.SetCampo("VALORPIX", Currency());
      // Account, cost centre and chart entry belong to cash and Pix. A title paid only by card,
      // cheque or credit keeps its own, and a zero cost centre or chart entry also leaves the
      // title's value in place.
      if (f.dinheiro > 0 || f.pix > 0) {
        if (r.centroCusto) titulo.SetCampo("CODCENTROCUSTO", r.centroCusto);
        if (r.planoConta) titulo.SetCampo("CODPLANOCONTA", r.planoConta);
        titulo.SetCampo("CODCONTARECEB", r.conta);
      }
      // Cash kept as customer credit stays in this figure, since the money remained in the till:
      // 120.00 with credit, 100.00 when 20.00 was handed back.
      if (f.dinheiro > 0) titulo.SetCampo("VALORDINHEIRO", um ? f.dinheiro - trocoDevolvido : l.valorRecebido);
      if (f.pix > 0) titulo.SetCampo("VALORPIX", um ? f.pix : Currency());
      // The title shrinks to the part paid, and the remainder becomes a title of its own below.
      // With no discount or surcharge, 100.00 paid with 60.00 is saved as 60.00 and 40.00.
      if (parcial) titulo.SetCampo("VALOR", recebido);
      titulo.SetCampo("CREDITOUSOGERADO", creditoGerado);
      titulo.Atualiza();
      // Kept after Atualiza, so the remainder copies the title with the changes this receipt made
      // to it.
      if (!primeiro) primeiro = std::move(lido);
    }
    const auto& l = r.linhas.front();
    // A plain Pix payment of the single title: its transfer record and the movement crediting the
    // receiving account (the title's own posting covers the cash part only).
    if (um && f.pix > 0) {
      TTransferenciaBancaria tr;
      tr.SetCampo("VALORTRANSFERENCIA", f.pix);
      tr.SetCampo("CONTA", r.conta);
      if (r.centroCusto) tr.SetCampo("CODCENTROCUSTO", r.centroCusto);
      if (r.planoConta) tr.SetCampo("CODPLANOCONTA", r.planoConta);
      tr.SetCampo("DATATRANSFERENCIA", r.data);
      tr.SetCampo("VALORTAXA", Currency());
      tr.SetCampo("TIPO", 1);
      tr.SetCampo("TIPODOCUMENTO", "7");
      tr.SetCampo("STATUS", "A");
      tr.SetCampo("CODDOCUMENTO", l.codigo);
      if (!r.pixTovanel.empty()) {
        // A payment through the provider: its fee leaves the receiving account first, and the
        // transfer keeps the provider's transaction, by which a reversal refunds it.
        const auto t = TTransferenciaBancariaTovanel::FromJson(r.pixTovanel);
        // The provider's payment date is the first ten characters of its text; when they do not
        // parse, the receipt's date is used.
        const Date dataPix = Date::Parse(t.Data.substr(0, 10)).value_or(r.data);
        // Rounded before the test, so a fee that rounds to zero posts no movement.
        const Currency taxa = t.Taxa.Arredonda(2);
        if (taxa > 0) {
          qv::app::TEmpresaConfiguracao cfg;
          cfg.Ler(EmpresaLogada(), qv::app::tpDocTODOS);
          Lancamento mt;
          mt.tipo = 'D';
          mt.conta = t.ContaId;
          mt.valor = taxa;
          mt.data = dataPix;
          mt.descricao = "TAXA REC. DO TÍT. " + l.numero + " DE " + l.nomeCliente;
          mt.tipoDocumento = 'N';
          mt.codDocumento = l.codigo;
          mt.planoContas = static_cast<std::int64_t>(cfg.Tovanel().PlanoContasTaxa());
          mt.centroCusto = static_cast<std::int64_t>(cfg.Tovanel().CentroCustoTaxa());
          Lanca(mt);
        }
        // These values replace the zero fee and the receipt date set above, which remain for a
        // plain Pix.
        tr.SetCampo("DOCUMENTO", t.Autorizacao);
        tr.SetCampo("VALORTAXA", taxa);
        tr.SetCampo("DATATRANSFERENCIA", dataPix);
        tr.SetCampo("CONTAORIGEM", t.Conta);
        tr.SetCampo("INSTITUICAO", t.Instituicao);
        tr.SetCampo("PAGADOR", t.NomePagador);
        tr.SetCampo("DOCUMENTOPAGADOR", t.DocumentoPagador);
      }
      tr.Insere();
      Lancamento m;
      m.tipo = 'C';
      m.conta = r.conta;
      // The gross amount is credited, as the fee already has its own debit: a Pix of 100.00 with a
      // fee of 0.99 changes the balances by 99.01 in total.
      m.valor = f.pix;
      m.data = r.data;
      m.descricao = "REC. DO TÍT. " + l.numero + " DE " + l.nomeCliente;
      m.tipoDocumento = 'N';
      m.codDocumento = l.codigo;
      m.planoContas = r.planoConta;
      m.centroCusto = r.centroCusto;
      Lanca(m);
    }
    // Cards and cheques of the single title, linked to it as its payment (kind "7") so that its
    // reversal finds them.
    if (um) {
      for (const auto& k : r.cartoes) {
        TCartao c;
        c.SetCampo("CODADMINISTRADORA", k.administradora);
        c.SetCampo("VALOR", k.valor);
        c.SetCampo("QUANTIDADEPARCELA", k.parcelas < 1 ? 1 : k.parcelas);
        c.SetCampo("DATAMOVIMENTO", r.data);
        // Without a due date of its own, the card falls due on the receipt's date; the cheques
        // below follow the same rule.
        c.SetCampo("BOMPARA", k.bomPara.IsZero() ? r.data : k.bomPara);
        c.SetCampo("NUMERODOCUMENTO", l.numero);
        c.SetCampo("TIPODOCUMENTO", "7");
        c.SetCampo("DOCUMENTO", l.codigo);
        c.Insere();
      }
      for (const auto& q : r.cheques) {
        TChequeReceber c;
        c.SetCampo("CODBANCO", q.banco);
        c.SetCampo("AGENCIA", q.agencia);
        c.SetCampo("CONTA", q.conta);
        c.SetCampo("NUMERO", q.numero);
        c.SetCampo("BOMPARA", q.bomPara.IsZero() ? r.data : q.bomPara);
        c.SetCampo("VALOR", q.valor);
        c.SetCampo("TERCEIROS", q.terceiros ? "S" : "N");
        c.SetCampo("TIPOPESSOA", q.tipoPessoa);
        c.SetCampo("CNPJ_CPF", q.cnpjCpf);
        c.SetCampo("NOMEEMISSOR", q.emissor);
        // The cheque enters as open and not yet received: the title is settled now, the cheque
        // itself later.
        c.SetCampo("STATUS", "A");
        c.SetCampo("RECEBIDO", "N");
        c.SetCampo("PEDIDO", 0);
        c.SetCampo("CODCLIENTE", l.cliente);
        c.SetCampo("MOVIMENTO", Date::Hoje());
        c.SetCampo("CODEMPRESA", EmpresaLogada());
        c.SetCampo("TIPODOCUMENTO", "7");
        c.SetCampo("CODDOCUMENTO", l.codigo);
        c.Insere();
      }
    }
    if (parcial) {
      // A partial receipt has exactly one title, so `primeiro` is the one being split. Its due
      // date is copied, so the unpaid part stays due when the original was.
      const TTituloReceber& origem = *primeiro;
      TTituloReceber resto;
      for (const char* c : {"CODCENTROCUSTO", "CODDOCUMENTO", "TIPODOCUMENTO", "CODCLIENTE", "CODPLANOCONTA",
                            "NUMEROTITULO", "VENCIMENTO"})
        resto.SetCampo(c, origem.GetCampo(c));
      resto.SetCampo("VALOR", t.restante);
      resto.SetCampo("DESCRICAO", DescricaoRestante(l.descricao));
      resto.SetCampo("STATUS", "A");
      resto.SetCampo("DATATITULO", Date::Hoje());
      resto.SetCampo("CODEMPRESA", EmpresaLogada());
      resto.Insere();
    }
    if (um && f.credito > 0) {
      TPessoaCredito c;
      c.SetCampo("CODPESSOA", l.cliente);
      // Credit used is stored as a negative entry, so 30.00 spent is written as -30.00. Credit
      // created from change is not written here; it goes on the title as CREDITOUSOGERADO.
      c.SetCampo("VALOR", -f.credito);
      c.SetCampo("TIPODOCORIGEM", static_cast<int>(TPessoaCredito::kTitulo));
      c.SetCampo("CODDOCORIGEM", l.codigo);
      c.SetCampo("DATADOCORIGEM", r.data);
      c.SetCampo("DATAHORAMOVIMENTO", qv::data::DateTime::Agora());
      c.SetCampo("MAQUINA", MaquinaLogada());
      c.SetCampo("USUARIO", UsuarioLogado());
      c.SetCampo("TIPOOPERACAO", 2);
      c.SetCampo("EXCLUIDO", "N");
      c.Insere();
    }
  });
  return true;
}

// The caller supplies the new title's value; it is not summed from the grouped titles here.
std::int64_t AgrupaTitulos(const Agrupamento& a) {
  std::int64_t novo = 0;
  // The new title's key is drawn in the save's own request; the grouping binds it.
  EmLote("TTituloReceber", [&] {
    TTituloReceber t;
    // Registered before Insere so that the callback is in place when the key arrives; `novo` stays
    // 0 until then.
    t.AoReceberChave([&novo](std::int64_t k) { novo = k; });
    t.SetCampo("VENCIMENTO", a.vencimento);
    t.SetCampo("VALOR", a.valor);
    t.SetCampo("CODCLIENTE", a.cliente);
    t.SetCampo("NUMEROTITULO", qv::text::Maiusculas(a.numero));
    t.SetCampo("DESCRICAO", kDescricaoAgrupamento);
    t.SetCampo("STATUS", "A");
    t.SetCampo("DATATITULO", a.hoje);
    t.SetCampo("TIPODOCUMENTO", "A");
    t.SetCampo("CODDOCUMENTO", 0);
    t.Insere();
    // The new key goes between the two pieces of text: for titles 3 and 7 and key 90 the call ends
    // in (ARRAY[3,7]::bigint[], 90). It must follow Insere, which creates the title the key
    // belongs to.
    t.ExecutaComChave({"SELECT financeiro.agrupa_titulos_receber(" + ListaSql(a.titulos) + ", ", ")"});
  });
  return novo;
}

namespace {
ValidaBoletosVinculados& Validador() {
  // A local static is built on first use, so a check can be installed during program start-up
  // whatever the order of initialization.
  static ValidaBoletosVinculados v;
  return v;
}
}  // namespace

// Replaces the check installed before; an empty function switches it off.
void SetValidaBoletosVinculados(ValidaBoletosVinculados v) { Validador() = std::move(v); }

// The writes in this namespace do not call this themselves, so the caller must run it before
// starting one. A refusal arrives as the exception raised by the installed check.
void ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& titulos) {
  if (Validador()) Validador()(titulos);
}

// Nothing is read or tested on this side: the server function receives the code and the
// justification as given and does the whole write-off.
void BaixaTitulo(std::int64_t codigo, const std::string& justificativa) {
  EmLote("TTituloReceber", [&] {
    qv::core::GatewaySQL().Executa("SELECT financeiro.baixa_titulo_receber(" + std::to_string(codigo) + ", " +
                                       qv::core::SqlTexto(justificativa) + ")",
                                   "TTituloReceber");
  });
}

}  // namespace qv::finance::receber
