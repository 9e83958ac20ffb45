// "Importar XML" of the inbound-invoice window: a supplier's authorised NF-e file becomes a new,
// unsaved invoice (supplier, header, totals, items matched to the company's products, payables,
// referenced NF-e); after the save the file goes to the cloud and to the imported-files folder and
// the note may be confirmed to the authority.
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"

#include <QFileDialog>
#include <QPointer>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <filesystem>
#include <map>
#include <set>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "app/sessao/DMAuxiliares.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "purchases/NotaEntrada.h"
#include "purchases/VinculoProduto.h"
#include "purchases/calc/CalculoEntrada.h"
#include "purchases/janelas/CamposNotaEntrada.h"
#include "purchases/janelas/CelulaComBotao.h"
#include "purchases/janelas/DialogosNotaEntrada.h"
#include "registers/janelas/Form_Cadastro_Produto.h"
#include "registers/janelas/Form_Cadastro_ProdutoXML.h"
#include "core/gui/RegistroJanelas.h"
#include "platform/ui/ErrorGuard.h"
#include "purchases/mde/MDeUtils.h"
#include "purchases/xml/NFeFornecedor.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::compras {

using qv::core::AppError;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;
using qv::data::Variant;
using enum qv::core::TMensagem;
using namespace campos;

namespace {

constexpr const char* kJanelaXml = "Form_Cadastro_NotasEntrada";

// Gives trimmed text, and empty text when there is no connection instance. Callers therefore see a
// missing value as blank: the TIPOEMPRESA conversion in CarregaXmlNotaEntrada turns it into 0.
std::string EmpresaCampo(std::string_view nome) {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? std::string(qv::text::Apara(dao->CampoEmpresa(nome))) : std::string();
}

// A CNPJ (letters allowed) or a CPF as the person register keeps it: formatted.
std::string DocumentoFormatado(const std::string& documento) {
  // New persons are written and existing ones searched with this same text under an equality
  // filter, so a change of punctuation here would stop matching suppliers already registered in
  // this form. Fourteen characters AB12CD34000199 give AB.12C.D34/0001-99 and eleven digits
  // 12345678901 give 123.456.789-01. Any other length comes back without punctuation.
  const std::string d = DocumentoComparavel(documento);
  if (d.size() == 14)
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11) return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return d;
}

// Works on the digits alone. Fewer than ten are returned bare, since there is no area code to
// split off with certainty; ten, as 1133334444, become (11)3333-4444.
std::string Telefone(const std::string& fone) {
  std::string d = qv::text::SoDigitos(fone);
  if (d.size() < 11) {
    if (d.size() < 10) return d;
    return "(" + d.substr(0, 2) + ")" + d.substr(2, 4) + "-" + d.substr(6, 4);
  }
  // A leading zero goes before the cut to eleven digits, otherwise it would take the place of the
  // last digit: 011987654321 becomes 11987654321 and then (11)98765-4321. Digits beyond the
  // eleventh are dropped.
  d = d[0] == '0' ? d.substr(1, 11) : d.substr(0, 11);
  if (d.size() < 11) return d;
  return "(" + d.substr(0, 2) + ")" + d.substr(2, 5) + "-" + d.substr(7, 4);
}

// The postal code arrives as a number and has lost its leading zeros, so it is padded to eight
// digits before the split: 1310100 becomes 01310100 and then 01310-100. A missing code, 0, gives
// 00000-000.
std::string Cep(int cep) {
  std::string d = std::to_string(cep);
  if (d.size() < 8) d = std::string(8 - d.size(), '0') + d;
  return d.substr(0, 5) + "-" + d.substr(5, 3);
}

// For fields the class may not carry: these are skipped, so the caller can offer an optional value
// without testing for it first.
void PoeSeExiste(qv::core::TClasseBase& o, const char* campo, const Variant& v) {
  if (o.CampoExiste(campo)) o.SetCampo(campo, v);
}

// The code of the first row of `cds` whose `campo` is `valor`, the filter of the list left aside.
std::optional<std::int64_t> CodigoDaLista(DataSet& cds, const char* campo, const std::string& valor) {
  // A hit moves the cursor of the list, so do not call this on a dataset that is being walked. An
  // empty value or an absent column gives no code, which callers take as "leave the field alone".
  // The search runs under whatever filter state the list is in; CodigoDaListaSemFiltro is the
  // variant that switches the filter off around it.
  if (valor.empty() || !cds.FindField(campo)) return std::nullopt;
  if (!cds.Locate(campo, {Variant(valor)})) return std::nullopt;
  return cds.FieldByName("CODIGO").Value().TryInt64();
}

// One read of the given products by code, into a table keyed by the product code.
std::map<std::int64_t, std::shared_ptr<qv::core::TClasseBase>> Produtos(const std::vector<Variant>& codigos,
                                                                        const char* campo) {
  // The key of the result is CODIGO even when the search goes by another field such as
  // CODIGOBARRAS. Several products may then share one barcode, and a caller walking the map meets
  // them in ascending order of code.
  std::map<std::int64_t, std::shared_ptr<qv::core::TClasseBase>> r;
  if (codigos.empty()) return r;
  std::vector<Variant> lista = codigos;
  qv::core::TClasseBase produto("TProduto");
  produto.SetCarregaSubClasses(false);
  // The filter type has to follow the column: product codes go as integers, while barcodes go as
  // strings and so keep their leading zeros.
  produto.SetFiltroLista(campo, qv::core::tcIn,
                         qv::core::TFiltro::GeraArrayFiltro(lista, std::string(campo) == "CODIGO"
                                                                         ? qv::core::ftInteger
                                                                         : qv::core::ftString));
  // Inactive products do not come back. A caller that misses a code in the map leaves the item
  // unlinked, and this is how a stored link to a deactivated product is passed over.
  produto.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  for (auto& p : produto.BDToList()) {
    const auto codigo = p->GetCampo("CODIGO").TryInt64().value_or(0);
    if (codigo > 0 && !r.count(codigo)) r.emplace(codigo, p);
  }
  return r;
}

// Accepts the forms a date field may hold: a plain date, a date with time, whose time is dropped,
// or text to be parsed. Null or empty gives no date, and the caller chooses the substitute.
std::optional<Date> DataDoCampo(const Variant& v) {
  if (v.IsEmptyOrNull()) return std::nullopt;
  if (const auto* d = v.Get<Date>()) return *d;
  if (const auto* dt = v.Get<qv::data::DateTime>()) return dt->GetDate();
  return Date::Parse(v.AsString());
}

// The current stock of the linked products into their items, asked once for all of them.
void PoeQuantidadesAtuais(DataSet& itens, const std::vector<std::int64_t>& produtos) {
  // Visits the whole item list and leaves the cursor past the last row, so callers reposition it
  // afterwards with First or Locate. Rows whose product is not in the answer keep the quantity
  // they had.
  if (produtos.empty()) return;
  const auto estoque = qv::reports::TConsulta().PegaQuantidadeAtualProduto(produtos);
  for (itens.First(); !itens.Eof(); itens.Next())
    if (auto it = estoque.find(Int(itens, "CODPRODUTO")); it != estoque.end()) {
      itens.Edit();
      Poe(itens, "QUANTIDADEATUAL", Variant(it->second));
      itens.Post();
    }
}

// An absent field and a null one both read as empty text. Tests such as different from "S"
// therefore treat a person without a value in ATIVA as inactive.
std::string CampoTexto(const qv::core::TClasseBase& o, const char* campo) {
  return o.CampoExiste(campo) && !o.GetCampo(campo).IsEmptyOrNull() ? std::string(qv::text::Apara(o.GetCampo(campo).AsString()))
                                                                    : std::string();
}
// Zero stands for absent, null or not numeric, which is why callers test the keys they get with
// greater than zero.
std::int64_t CampoInt(const qv::core::TClasseBase& o, const char* campo) {
  return o.CampoExiste(campo) ? o.GetCampo(campo).TryInt64().value_or(0) : 0;
}

}  // namespace

// ---------------------------------------------------------------- the import

void TForm_Cadastro_NotasEntrada::IncluirNFXML(const std::string& pCaminhoArquivoXml) {
  // Entry point of the import. An empty path means the user picks the file, through the hook when
  // one is set. The cheap refusals, no file or no permission to insert, come before EntradaManual
  // so that they leave the window as it was.
  std::string caminho = pCaminhoArquivoXml;
  if (caminho.empty()) {
    const QString escolhido =
        EscolheArquivoXml ? EscolheArquivoXml()
                          : QFileDialog::getOpenFileName(
                                this, QStringLiteral("Selecione a NFE"), QString(),
                                QStringLiteral("Arquivos XML (*.XML *.xml);;-nfe.XML(*-nfe.XML *-nfe.xml);;Arquivos TXT "
                                               "(*.TXT *.txt);;Todos os Arquivos (*)"));
    caminho = escolhido.toStdString();
  }
  if (caminho.empty()) return;
  if (!qv::core::gui::VerificaPermissao(kJanelaXml, "Inserir", true)) return;
  // The flag is held across EntradaManual and put back after it, so the marking made by whoever
  // started the import survives the opening of the new invoice.
  const bool viaMDe = ImportadoViaMDe;
  EntradaManual();
  ImportadoViaMDe = viaMDe;
  // Without Incluindo no new invoice was opened, and writing on would put the file's data into
  // whatever record the window is showing.
  if (!Incluindo) return;
  if (barraVinculo_) barraVinculo_->setVisible(true);
  Edita(cdsDados);
  // VIAXML set to "S" is what later steps test: linking in the grid, the offer to update the NCM
  // and the storing of the file after the save all do nothing without it.
  Poe(cdsDados, "VIAXML", Variant("S"));
  btnFaixa_->setEnabled(false);
  if (const int c = modeloItens_->ColunaDoCampo("CODPRODFORNECEDOR"); c >= 0) gridItens_->setColumnHidden(c, false);
  bool carregou = false;
  {
    const qv::ui::EsperaAberta espera("Capturando dados da NFe.");
    carregou = CarregaXmlNotaEntrada(caminho);
  }
  // The path fields are set only after a successful load, because GuardaXmlImportado takes
  // vCaminhoxmlimportado as the file to upload and copy.
  if (!carregou) return;
  const std::filesystem::path p(caminho);
  vCaminhoxmlimportado = caminho;
  // Joining an empty name keeps the trailing separator: for /dados/nfe/x.xml the folder becomes
  // /dados/nfe/ and the name x.xml.
  vCaminhoXML = (p.parent_path() / "").string();
  vNomeArquivoXML = p.filename().string();
}

// Fills the invoice in an order later steps depend on: header, supplier, totals, items, payables,
// reference, then the duplicate check. Items read the supplier, the CFOP and the stock location
// from the header, and payables read the supplier's account plan. False tells IncluirNFXML not to
// record the file's path; nothing here saves the invoice.
bool TForm_Cadastro_NotasEntrada::CarregaXmlNotaEntrada(const std::string& caminho) {
  NFeFornecedor nota;
  try {
    // The handler covers only the reading of the file. Errors from the later steps, including the
    // silent abort of CadastraFornecedorXml, travel on to the caller.
    nota = LeArquivoNFeFornecedor(caminho, EmpresaCampo("CNPJ"));
  } catch (const ENFeFornecedor& e) {
    CancelaEdicaoNota();
    // The wait opened in IncluirNFXML is still showing at this point, so it is closed before the
    // message asks for the user's attention.
    qv::ui::service().closeWait();
    API::Mensagem(e.what(), std::string(e.what()) == kArquivoNFeInvalido ? TmAviso : TmAviso);
    return false;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocEntradaNota);
  // Needs both the company setting and a comparison hook; lacking either, the import goes on. The
  // hook gets the note as it was read, before AplicaRegrasEntrada works on it and before any field
  // of the header is written.
  if (cfg.EntradaNota().comparapedidocompranota() == "S" && conferePedidoCompra_ &&
      !conferePedidoCompra_(caminho, nota))
    return false;
  // Must come before the first field is written, since the header, totals and items below are all
  // taken from the note as these rules leave it. A TIPOEMPRESA that is blank or not a number
  // counts as 0.
  AplicaRegrasEntrada(nota, {EmpresaCampo("CNPJ"), TipoImposto(),
                             qv::text::Estreito<int>(Variant(EmpresaCampo("TIPOEMPRESA")).TryInt64().value_or(0), "TIPOEMPRESA"),
                             UFEmpresa()});

  Edita(cdsDados);
  Poe(cdsDados, "CHAVEACESSO", Variant(nota.chave));
  Poe(cdsDados, "NUMERONF", Variant(nota.numero));
  Poe(cdsDados, "MODELONOTA", Variant(nota.modelo));
  Poe(cdsDados, "SERIENOTA", Variant(nota.serie));
  Poe(cdsDados, "SUBSERIENOTA", Variant(1));
  Poe(cdsDados, "DATAEMISSAO", Variant(nota.emissao));
  Poe(cdsDados, "DATAENTRADA", Variant(Date::Hoje()));
  Poe(cdsDados, "SITUACAOFRETE", Variant(0));
  Poe(cdsDados, "AVULSA", Variant("N"));
  // Prefers the location marked as principal. When none is, the comma expression moves to the
  // first row and the condition holds if the list has one. With an empty list LOCALESTOQUE stays
  // as it is, and the items copy whatever the header holds.
  if (cdsLocalEstoque.Locate("PRINCIPAL", {Variant("S")}) || (cdsLocalEstoque.First(), !cdsLocalEstoque.IsEmpty()))
    Poe(cdsDados, "LOCALESTOQUE", cdsLocalEstoque.FieldByName("CODIGO").Value());

  // The supplier has to be in the header before the items are filled: the CFOP choice compares
  // UFFORNECEDOR with the company's state and the stored links are fetched by CODFORNECEDOR. Edita
  // follows again so the next writes do not depend on the state in which the supplier look-up
  // leaves the row.
  CadastraFornecedorXml(nota);
  Edita(cdsDados);
  Poe(cdsDados, "INFCOMPLEMENTAR", Variant(nota.infCpl));
  Poe(cdsDados, "INFFISCO", Variant(nota.infAdFisco));
  Poe(cdsDados, "OBSERVACOES", Variant(""));
  // The totals are the note's own figures, not a sum of the item rows, which do not exist yet at
  // this point.
  const auto& t = nota.totais;
  for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, Currency>>{
           {"TOTALBCICMS", t.vBC}, {"TOTALICMS", t.vICMS}, {"TOTALBCICMSST", t.vBCST}, {"TOTALICMSST", t.vST},
           {"TOTALFRETE", t.vFrete}, {"TOTALSEGURO", t.vSeg}, {"TOTALDESCONTO", t.vDesc},
           {"TOTALOUTRASDESPESAS", t.vOutro}, {"TOTALIPI", t.totalIpi}, {"TOTALPRODUTOS", t.totalProdutos},
           {"TOTALPIS", t.vPIS}, {"TOTALCOFINS", t.vCOFINS}, {"TOTALBCPIS", t.vNF}, {"TOTALBCCOFINS", t.vNF},
           {"TOTALNOTA", t.vNF}, {"TOTALFCP", t.vFCP}, {"TOTALFCPST", t.vFCPST}, {"TOTALFCPSTRET", t.vFCPSTRet},
           {"TOTALICMSDESONERACAO", t.vICMSDeson}})
    PoeMoeda(cdsDados, campo, valor);
  // Posted before the items, which read the header's values while they are being built.
  Posta(cdsDados);

  PreencheItensXml(nota);
  PoeTotaisIbsCbsXml(nota);

  // One payable per instalment of the file. For note 4512 with three instalments, the first
  // numbered 001, the first row gets the title "4512 - 001", PARCELA 1 and NUMPARCELAS 3. A note
  // without instalments leaves the list empty.
  cdsContasPagar.EmptyDataSet();
  const int parcelas = static_cast<int>(nota.duplicatas.size());
  for (int i = 0; i < parcelas; ++i) {
    const auto& d = nota.duplicatas[static_cast<std::size_t>(i)];
    cdsContasPagar.Append();
    Poe(cdsContasPagar, "NUMEROTITULO", Variant(std::to_string(nota.numero) + " - " + d.nDup));
    Poe(cdsContasPagar, "VENCIMENTO", Variant(d.dVenc));
    PoeMoeda(cdsContasPagar, "VALOR", d.vDup);
    Poe(cdsContasPagar, "TIPODOCUMENTO", Variant(3));
    Poe(cdsContasPagar, "PARCELA", Variant(i + 1));
    Poe(cdsContasPagar, "NUMPARCELAS", Variant(parcelas));
    // With a single cost centre there is nothing to choose, so it is filled in. With several the
    // field is left for the user.
    if (cdsCentroCusto.RecordCount() == 1) {
      cdsCentroCusto.First();
      Poe(cdsContasPagar, "CODCENTROCUSTO", cdsCentroCusto.FieldByName("CODIGO").Value());
    }
    // The supplier's default account is copied as a set of key, code and name, so the row shows
    // the same account it stores.
    if (Int(cdsDados, "CODPLANOCONTAFOR") > 0) {
      Poe(cdsContasPagar, "CODPLANOCONTA", cdsDados.FieldByName("CODPLANOCONTAFOR").Value());
      Poe(cdsContasPagar, "CODIGOPLANO", cdsDados.FieldByName("CODIGOPLANOCONTAFOR").Value());
      Poe(cdsContasPagar, "NOMEPLANOCONTA", cdsDados.FieldByName("NOMEPLANOCONTAFOR").Value());
    }
    cdsContasPagar.Post();
  }

  cdsreferencianfe.EmptyDataSet();
  const std::string documento = DocumentoComparavel(nota.emitente.documento);
  // An NF-e access key has 44 characters, so a shorter or empty reference is ignored. A key for
  // which NotaAvulsa holds against the issuer's document is not recorded as a reference either.
  if (nota.refNFe.size() == 44 && !NotaAvulsa(nota.refNFe, nota.emitente.documento))
    PreencheReferenciaNFe(nota.refNFe);
  Posta(cdsreferencianfe);

  Edita(cdsDados);
  // AVULSA began as "N" and is decided here because it needs the registered supplier's document,
  // filled in by the supplier look-up. CNPJ is preferred, then CPF, and the document in the file
  // serves when the register gave neither.
  const std::string docFornecedor = !vDadosFornecedor.Cnpj.empty() ? vDadosFornecedor.Cnpj : vDadosFornecedor.Cpf;
  Poe(cdsDados, "AVULSA", Variant(NotaAvulsa(nota.chave, docFornecedor.empty() ? documento : docFornecedor) ? "S" : "N"));
  Posta(cdsDados);

  // Only the company's own invoices: another company of the network may hold the same number of
  // the same supplier.
  if (TNotaEntrada::NotaJaIncluida(nota.numero, nota.serie, Int(cdsDados, "CODFORNECEDOR"), 0) &&
      API::Mensagem("Já existe uma nota com esta série para esse fornecedor!\rDeseja cancelar a operação?",
                    TmConfirma)) {
    CancelaEdicaoNota();
    return false;
  }
  // The row is left in edit so the user can go on completing the header.
  Edita(cdsDados);
  return true;
}

// Makes sure the issuer exists as an active supplier and then loads it into the header. A person
// found by document is reused, with its flags corrected if needed; otherwise a new one is
// registered. Both ways end in the same look-up by external code, which is what fills the supplier
// fields of the invoice.
void TForm_Cadastro_NotasEntrada::CadastraFornecedorXml(const NFeFornecedor& nota) {
  const auto& e = nota.emitente;
  const std::string doc = DocumentoComparavel(e.documento);
  // Fourteen characters mean a CNPJ and therefore a company; any other length is handled as a CPF.
  // The same flag picks the search field, the person type and the class of the second record.
  const bool juridica = doc.size() == 14;
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetCarregaSubClasses(false);
  pessoa.SetFiltro(juridica ? "CNPJ" : "CPF", qv::core::tcIgual, Variant(DocumentoFormatado(doc)));
  auto encontrados = pessoa.BDToList();
  std::int64_t codigo = 0;
  if (!encontrados.empty()) {
    auto& p = *encontrados.front();
    codigo = p.GetCampo("CODIGO").TryInt64().value_or(0);
    // Two flags are put right with one update. An active person known only as a customer becomes a
    // supplier without a question; an inactive one is reactivated only if the user agrees.
    if (CampoTexto(p, "FORNECEDOR") != "S" || CampoTexto(p, "ATIVA") != "S") {
      if (CampoTexto(p, "ATIVA") != "S") {
        if (!API::Mensagem("Cadastro está inativado. Deseja ativar para executar a operação?", TmConfirma)) {
          // The new invoice is dropped first and the exception then leaves the whole import, so
          // neither the totals nor the items are written for a supplier the user refused.
          CancelaEdicaoNota();
          throw qv::core::SilentAbort();
        }
        p.SetCampo("ATIVA", Variant("S"));
      }
      p.SetCampo("FORNECEDOR", Variant("S"));
      p.Atualiza();
    }
  } else {
    // Person, address and company or natural person in one batch: a supplier half registered is none.
    qv::core::TClasseBase nova("TPessoa");
    // The key is drawn before the batch because the address and the company or natural-person
    // record carry it in CODPESSOA and are inserted together with the person.
    codigo = nova.PegaFaixaGenerator(1).front();
    nova.SetCampo("CODIGO", Variant(codigo));
    // The trade name is used when the file has one and the legal name otherwise. For a company the
    // legal name is also kept, as written in the file, in RAZAOSOCIAL.
    nova.SetCampo("NOME", Variant(qv::text::Maiusculas(e.xFant.empty() ? e.xNome : e.xFant)));
    nova.SetCampo("TIPOPESSOA", Variant(juridica ? "J" : "F"));
    nova.SetCampo("TELEFONE1", Variant(Telefone(e.fone)));
    nova.SetCampo("FORNECEDOR", Variant("S"));
    for (const char* c : {"CLIENTE", "FUNCIONARIO", "EXCLUIDO", "FABRICANTE", "TRANSPORTADOR"}) PoeSeExiste(nova, c, Variant("N"));
    PoeSeExiste(nova, "ATIVA", Variant("S"));
    PoeSeExiste(nova, "REDE", Variant(qv::core::SessaoAtiva().IDRede()));
    PoeSeExiste(nova, "CODEMPRESA", Variant(qv::core::SessaoAtiva().IDEmpresa()));
    nova.SetCampo("DATAINCLUSAO", Variant(qv::data::DateTime::Agora()));
    // The address's and the entity's own keys are drawn in the batch's own request.
    qv::core::TClasseBase endereco("TPessoaEndereco");
    endereco.SetCampo("DESCRICAO", Variant("PRINCIPAL"));
    PoeSeExiste(endereco, "ENDERECOPRINCIPAL", Variant(true));
    endereco.SetCampo("CODPESSOA", Variant(codigo));
    endereco.SetCampo("LOGRADOURO", Variant(qv::text::Maiusculas(e.xLgr)));
    endereco.SetCampo("COMPLEMENTOENDERECO", Variant(qv::text::Maiusculas(e.xCpl)));
    endereco.SetCampo("BAIRRO", Variant(qv::text::Maiusculas(e.xBairro)));
    endereco.SetCampo("MUNICIPIO", Variant(qv::text::Maiusculas(e.xMun)));
    endereco.SetCampo("UF", Variant(qv::text::Maiusculas(e.UF)));
    endereco.SetCampo("NOMEPAIS", Variant(qv::text::Maiusculas(e.xPais)));
    endereco.SetCampo("CEP", Variant(Cep(e.CEP)));
    // The register keeps the house number as a number, so text such as "S/N" becomes 0.
    endereco.SetCampo("NUMERO", Variant(Variant(e.nro).TryInt64().value_or(0)));
    endereco.SetCampo("CODMUNICIPIO", Variant(e.cMun));
    endereco.SetCampo("CODPAIS", Variant(e.cPais));
    qv::core::TClasseBase papel(juridica ? "TPessoaJuridica" : "TPessoaFisica");
    papel.SetCampo("CODPESSOA", Variant(codigo));
    papel.SetCampo(juridica ? "CNPJ" : "CPF", Variant(DocumentoFormatado(doc)));
    papel.SetCampo("INSCRICAOESTADUAL", Variant(e.IE));
    if (juridica) papel.SetCampo("RAZAOSOCIAL", Variant(e.xNome));
    try {
      // The three inserts go as one batch. If it throws, codigo falls back to 0, the read below is
      // skipped and the look-up is called with external code 0.
      qv::core::EmLote("TPessoa", [&] {
        nova.Insere();
        endereco.Insere();
        papel.Insere();
      });
    } catch (...) {
      codigo = 0;
    }
  }
  std::int64_t externo = 0;
  if (codigo > 0) {
    // The external code is read back from the database because a person just inserted was not
    // given one here, and the look-up goes by that code and not by the key.
    qv::core::TClasseBase lida("TPessoa");
    lida.SetCarregaSubClasses(false);
    if (lida.Read(std::to_string(codigo))) externo = lida.GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
  }
  PesquisaFornecedorNota(std::to_string(externo), false);
}

// ---------------------------------------------------------------- items

void TForm_Cadastro_NotasEntrada::PreencheItensXml(const NFeFornecedor& nota) {
  // Works in two stages: each item of the file becomes a row with the supplier's data, then the
  // rows are matched to the company's products. Both lists are emptied first, so importing again
  // does not pile items up.
  cdsItens.EmptyDataSet();
  cdsItemRastreabilidade.EmptyDataSet();
  gridItens_->setUpdatesEnabled(false);
  // The grids follow once the items are filled and matched: a grid rebuilt after every row would
  // make a long note wait on the square of its items.
  struct Silencia {
    DataSet& a;
    DataSet& b;
    // Controls are switched off in the constructor and on again, in reverse order, in the
    // destructor, so every way out of the method, including the rethrow at its end, gives the
    // grids back their refresh.
    Silencia(DataSet& x, DataSet& y) : a(x), b(y) {
      a.DisableControls();
      b.DisableControls();
    }
    ~Silencia() {
      b.EnableControls();
      a.EnableControls();
    }
  } silencia(cdsItens, cdsItemRastreabilidade);
  DataSet ncm;
  // The NCM list is loaded at the first item that has an NCM and reused for the rest, so a note
  // without any does not pay for the read.
  bool ncmCarregado = false;
  const auto header = [&](const char* c) { return cdsDados.FieldByName(c).Value(); };
  // The loop looks up both the supplier's exit CFOP and the entry CFOP derived from it, so the
  // list must be unfiltered for either kind of row to be found.
  cdsCfopItens.SetFiltered(false);
  // Errors are held instead of leaving at once, because the matching steps and the re-enabling of
  // the grid's updates below still have to run.
  std::exception_ptr erro;
  try {
  for (const auto& i : nota.itens) {
    cdsItens.Append();
    Poe(cdsItens, "CODIGO", Variant(0));
    // The item number of the file identifies the row for as long as the invoice is unsaved: CODIGO
    // is 0 on each of them. The lots, the unlink dialog and the product windows find their item
    // through it.
    Poe(cdsItens, "CONTROLEITEM", Variant(i.nItem));
    Poe(cdsItens, "NOMEPRODUTO", Variant(i.xProd));
    Poe(cdsItens, "NOMEPRODUTOXML", Variant(i.xProd));
    Poe(cdsItens, "CODIGOBARRASXML", Variant(i.cEANTrib));
    Poe(cdsItens, "NCMXML", Variant(i.NCM));
    if (!i.NCM.empty()) {
      if (!ncmCarregado) {
        qv::app::TDMAuxiliares::CriaClientDataSet(ncm, "NCM");
        ncmCarregado = true;
      }
      if (auto c = CodigoDaLista(ncm, "NCM", i.NCM)) Poe(cdsItens, "CODNCMXML", Variant(*c));
    }
    Poe(cdsItens, "ATUALIZANCM", Variant("N"));
    PoeMoeda(cdsItens, "QUANTIDADE", i.qCom);
    // Until a product is linked, the entry quantity equals the invoiced one, with factor 1 and
    // mode "M". Linking replaces all three from the product or from the stored link.
    PoeMoeda(cdsItens, "QUANTIDADEENTRADA", i.qCom);
    PoeMoeda(cdsItens, "FATOR", Currency::FromInt(1));
    Poe(cdsItens, "FATORMULTDIV", Variant("M"));
    PoeMoeda(cdsItens, "VALORUNITARIO", i.valorUnitario);
    Poe(cdsItens, "INDICADORTOTAL", Variant(i.indTot));
    PoeMoeda(cdsItens, "DESCONTO", i.vDesc);
    PoeMoeda(cdsItens, "VALORDESCONTO", i.vDesc);
    Poe(cdsItens, "DESCONTOPERCENTUAL", Variant("N"));
    PoeMoeda(cdsItens, "VALORFRETE", i.vFrete);
    PoeMoeda(cdsItens, "VALORSEGURO", i.vSeg);
    PoeMoeda(cdsItens, "VALOROUTRASDESPESAS", i.vOutro);
    PoeMoeda(cdsItens, "VALORTOTAL", i.valorTotal);
    PoeMoeda(cdsItens, "VALORTOTALLIQUIDO", i.valorTotalLiquido);
    // Units are compared by their first two letters in capitals, so "Unid" is looked up as "UN".
    // UNIDADEXML keeps the letters as the file has them, and a unit not in the list leaves
    // CODUNIDADE unset.
    const std::string unidade = qv::text::Maiusculas(i.uCom.substr(0, 2));
    Poe(cdsItens, "UNIDADEXML", Variant(i.uCom.substr(0, 2)));
    if (auto c = CodigoDaLista(cdsUnidade, "UNIDADE", unidade)) Poe(cdsItens, "CODUNIDADE", Variant(*c));
    Poe(cdsItens, "CESTXML", Variant(i.CEST));
    // The supplier's code goes into two fields and both are read: the matching of stored links
    // uses CODPROFORNECEDOR, while unlinking and the registration of products use
    // CODPRODFORNECEDOR. They have to stay equal.
    Poe(cdsItens, "CODPROFORNECEDOR", Variant(i.cProd));
    Poe(cdsItens, "CODPRODFORNECEDOR", Variant(i.cProd));
    Poe(cdsItens, "ANPXML", Variant(std::to_string(i.cProdANP)));
    // The supplier's exit CFOP becomes the company's entry CFOP.
    if (cdsCfopItens.Locate("CFOP", {Variant(i.CFOP)})) {
      // Two searches on the same list: the first finds the exit CFOP and its key, the second stops
      // on the converted entry row, from which the stock flags are then read. When that entry is
      // the header's own CFOP, the header's ALTERAESTOQUE wins over the one in the list.
      const int entrada = calc::ConverteCfopEntrada(qv::text::Estreito<int>(Int(cdsCfopItens, "CODIGO"), "CODIGO"));
      if (entrada > 0 && cdsCfopItens.Locate("CODIGO", {Variant(entrada)})) {
        Poe(cdsItens, "CODCFOP", Variant(entrada));
        Poe(cdsItens, "MOVIMENTAESTOQUE", Variant(Txt(cdsCfopItens, "MOVIMENTAESTOQUE")));
        Poe(cdsItens, "ALTERAESTOQUE", entrada == Int(cdsDados, "CODCFOP") ? header("ALTERAESTOQUE")
                                                                            : Variant(Txt(cdsCfopItens, "ALTERAESTOQUE")));
        Poe(cdsItens, "CFOPXML", Variant(entrada));
      }
    } else {
      // A CFOP the list does not know falls back to the header's, stock flag included.
      // MOVIMENTAESTOQUE comes from the header's CFOP row and is "S" when that row is not found
      // either.
      Poe(cdsItens, "CODCFOP", header("CODCFOP"));
      Poe(cdsItens, "ALTERAESTOQUE", header("ALTERAESTOQUE"));
      Poe(cdsItens, "MOVIMENTAESTOQUE", Variant(cdsCfop.Locate("CODIGO", {header("CODCFOP")}) ? Txt(cdsCfop, "MOVIMENTAESTOQUE") : "S"));
      Poe(cdsItens, "CFOPXML", header("CODCFOP"));
    }
    Poe(cdsItens, "LOCALESTOQUE", header("LOCALESTOQUE"));
    // Starting state of the two link flags. LOCALIZADOVINCULO tells whether the item has a
    // product; INSEREVINCULOPRODUTO tells whether its link still has to be stored. A link found in
    // the register gives "S" and "N"; one made on this invoice gives "S" and "S".
    Poe(cdsItens, "LOCALIZADOVINCULO", Variant("N"));
    Poe(cdsItens, "INSEREVINCULOPRODUTO", Variant("S"));
    if (i.temMed) {
      Poe(cdsItens, "CODANVISAXML", Variant(i.cProdANVISA));
      PoeMoeda(cdsItens, "PRECOMAXIMOXML", i.vPMC);
    }
    // The value goes into a working field and into a twin ending in ORIGINAL. Linking a product
    // may recalculate the working one; RestauraDadosFornecedorItem copies the rate, reduction,
    // base and value of the ICMS back from the twins when the link is undone.
    for (const char* c : {"ALIQUOTAICMS", "ALIQUOTAICMSORIGINAL"}) PoeMoeda(cdsItens, c, i.pICMS);
    for (const char* c : {"PERCENTUALREDBC", "PERCENTUALREDBCORIGINAL"}) PoeMoeda(cdsItens, c, i.percentualRedBc);
    for (const char* c : {"VALORBCICMS", "VALORBCICMSORIGINAL"}) PoeMoeda(cdsItens, c, i.vBC);
    for (const char* c : {"VALORICMS", "VALORICMSORIGINAL"}) PoeMoeda(cdsItens, c, i.vICMS);
    for (const char* c : {"VALORBCICMSST", "VALORBCICMSSTORIGINAL"}) PoeMoeda(cdsItens, c, i.vBCST);
    for (const char* c : {"VALORICMSST", "VALORICMSSTORIGINAL"}) PoeMoeda(cdsItens, c, i.vICMSST);
    PoeMoeda(cdsItens, "VALORBCFCP", i.vBCFCP);
    PoeMoeda(cdsItens, "ALIQUOTAFCP", i.pFCP);
    PoeMoeda(cdsItens, "VALORFCP", i.vFCP);
    PoeMoeda(cdsItens, "VALORFCPRET", i.vFCPSTRet);
    PoeMoeda(cdsItens, "VALORFCPSTRET", i.vFCPSTRet);
    for (const char* c : {"VALORBCFCPST", "VALORBCFCPSTORIGINAL"}) PoeMoeda(cdsItens, c, i.vBCFCPST);
    for (const char* c : {"ALIQUOTAFCPST", "ALIQUOTAFCPSTORIGINAL"}) PoeMoeda(cdsItens, c, i.pFCPST);
    PoeMoeda(cdsItens, "VALORFCPST", i.vFCPST);
    PoeMoeda(cdsItens, "VALORFCPSTORIGINAL", i.vFCPST);
    const std::string origem = std::to_string(i.origemEntrada);
    // ORIGEMCSTXML keeps the origin as the file gives it, while the key used by the entry comes
    // from origemEntrada, the origin seen from the company's side.
    Poe(cdsItens, "ORIGEMCSTXML", Variant(std::to_string(i.orig)));
    if (auto c = CodigoDaLista(cdsCstOrigem, "ORIGEM", origem)) Poe(cdsItens, "CODCSTORIGEM", Variant(*c));
    Poe(cdsItens, "CSTXML", Variant(i.CST));
    if (auto c = CodigoDaLista(cdsCst, "CST", i.CST)) {
      Poe(cdsItens, "CODCST", Variant(*c));
      Poe(cdsItens, "CODCSTORIGINAL", Variant(*c));
      // The retained tax fields are written only when the calculation has a result for this CST;
      // for the others they stay as the new row left them.
      if (auto st = calc::StRetido(static_cast<int>(*c), i.st)) {
        PoeMoeda(cdsItens, "VALORBCICMSSTRETIDO", st->VALORBCICMSSTRETIDO);
        PoeMoeda(cdsItens, "PERCENTUALST", st->PERCENTUALST);
        PoeMoeda(cdsItens, "VALORICMSSUBSTITUTO", st->VALORICMSSUBSTITUTO);
        PoeMoeda(cdsItens, "VALORICMSSTRETIDO", st->VALORICMSSTRETIDO);
        PoeMoeda(cdsItens, "VALORBCICMSSTRETIDODEST", st->VALORBCICMSSTRETIDODEST);
        PoeMoeda(cdsItens, "VALORICMSSTRETIDODEST", st->VALORICMSSTRETIDODEST);
      }
    }
    Poe(cdsItens, "CSOSNXML", Variant(i.CSOSN));
    if (auto c = CodigoDaLista(cdsCsosn, "CSOSN", i.CSOSN)) {
      Poe(cdsItens, "CODCSOSN", Variant(*c));
      Poe(cdsItens, "CODCSOSNORIGINAL", Variant(*c));
      // Must come after the CST block: an item with a known CSOSN ends with key 11 in CODCST,
      // whatever was placed there before. CODCSTORIGINAL is not changed.
      Poe(cdsItens, "CODCST", Variant(11));
      if (const auto& a = i.ajusteCredito) {
        Poe(cdsItens, "CODAJUSTEAPURACAO", Variant(a->CODAJUSTEAPURACAO));
        Poe(cdsItens, "CODIGOEXAJAAPURACAO", Variant(a->CODIGOEXAJAAPURACAO));
        PoeMoeda(cdsItens, "VALORBCICMSAJUSTEAPURACAO", a->VALORBCICMSAJUSTEAPURACAO);
        PoeMoeda(cdsItens, "ALIQUOTAICMSAJUSTEAPURACAO", a->ALIQUOTAICMSAJUSTEAPURACAO);
        PoeMoeda(cdsItens, "VALORICMSAJUSTEAPURACAO", a->VALORICMSAJUSTEAPURACAO);
        PoeMoeda(cdsItens, "VALOROUTROSAJUSTEAPURACAO", a->VALOROUTROSAJUSTEAPURACAO);
      }
    }
    PoeMoeda(cdsItens, "VALORICMSDESONERACAO", i.vICMSDeson);
    Poe(cdsItens, "MOTIVOICMSDESONERACAO", Variant(i.motDesICMS));
    Poe(cdsItens, "IPIPERCENTUAL", Variant("N"));
    PoeMoeda(cdsItens, "IPI", i.ipi);
    PoeMoeda(cdsItens, "VALORIPI", i.ipi);
    Poe(cdsItens, "CSTPISXML", Variant("0"));
    Poe(cdsItens, "CSTCOFINSXML", Variant("0"));
    Poe(cdsItens, "INFADICIONAIS", Variant(i.infAdProd));
    PoeIbsCbsXml(i.ibscbs);
    // The item is posted before its lots are added. Each lot points back by CONTROLE to the item's
    // number, so an item with three lots gives three rows with the same CONTROLE.
    cdsItens.Post();
    for (const auto& l : i.lotes) {
      cdsItemRastreabilidade.Append();
      Poe(cdsItemRastreabilidade, "CODIGO", Variant(0));
      Poe(cdsItemRastreabilidade, "CONTROLE", Variant(i.nItem));
      Poe(cdsItemRastreabilidade, "NUMERO", Variant(l.nLote));
      PoeMoeda(cdsItemRastreabilidade, "QUANTIDADE", l.qLote);
      PoeMoeda(cdsItemRastreabilidade, "QUANTIDADEENTRADA", l.qLote);
      Poe(cdsItemRastreabilidade, "DATAFABRICACAO", Variant(l.dFab));
      Poe(cdsItemRastreabilidade, "DATAVALIDADE", Variant(l.dVal));
      Poe(cdsItemRastreabilidade, "CODIGOAGREGACAO", Variant(l.cAgreg));
      cdsItemRastreabilidade.Post();
    }
  }
  } catch (...) {
    erro = std::current_exception();
  }
  // The closing steps run also after a failure part-way, over the items already filled.
  try {
    // The order matters: stored links of the supplier are applied first, and the barcode search
    // then looks only at items still marked "N", so it cannot replace a link chosen earlier.
    FiltraCfopFornecedor();
    AplicaVinculosFornecedor();
    LocalizaProdutosCodigoBarras();
  } catch (...) {
    // The first failure is the one reported; an error of the closing steps counts only when the
    // filling itself went well.
    if (!erro) erro = std::current_exception();
  }
  gridItens_->setUpdatesEnabled(true);
  if (erro) std::rethrow_exception(erro);
}

// Turns the CFOP of the product into the one for this supplier: the three digits after the point
// stay, and the prefix is "1." inside the state and "2." outside it. A product with 1.102 bought
// from another state gets 2.102. The current item must already be in edit, and the cursor of
// cdsCfopItens moves.
void TForm_Cadastro_NotasEntrada::CfopEntradaProduto(const std::string& cfopProduto) {
  const std::string prefixo = qv::text::Maiusculas(Txt(cdsDados, "UFFORNECEDOR")) != UFEmpresa() ? "2." : "1.";
  const std::string texto = prefixo + (cfopProduto.size() >= 5 ? cfopProduto.substr(2, 3) : std::string());
  if (cdsCfopItens.Locate("CFOP", {Variant(texto)})) {
    const auto codigo = Int(cdsCfopItens, "CODIGO");
    Poe(cdsItens, "CODCFOP", Variant(codigo));
    Poe(cdsItens, "MOVIMENTAESTOQUE", Variant(Txt(cdsCfopItens, "MOVIMENTAESTOQUE")));
    Poe(cdsItens, "ALTERAESTOQUE", codigo == Int(cdsDados, "CODCFOP") ? cdsDados.FieldByName("ALTERAESTOQUE").Value()
                                                                     : Variant(Txt(cdsCfopItens, "ALTERAESTOQUE")));
  } else {
    // Taken when the list lacks the composed CFOP, as with a product that has no entry CFOP and
    // leaves just the prefix. The item then follows the header.
    Poe(cdsItens, "CODCFOP", cdsDados.FieldByName("CODCFOP").Value());
    Poe(cdsItens, "ALTERAESTOQUE", cdsDados.FieldByName("ALTERAESTOQUE").Value());
    Poe(cdsItens, "MOVIMENTAESTOQUE", Variant(cdsCfop.Locate("CFOP", {Variant(texto)}) ? Txt(cdsCfop, "MOVIMENTAESTOQUE") : "S"));
  }
}

// Applies the links kept from earlier invoices of this supplier. Links, products and stock are
// each fetched in one go and then matched in memory, so the number of queries does not grow with
// the items.
void TForm_Cadastro_NotasEntrada::AplicaVinculosFornecedor() {
  const auto vinculos = TVinculoproduto::VinculosFornecedor(Int(cdsDados, "CODFORNECEDOR"));
  if (vinculos.empty()) return;
  const auto pares = TVinculoproduto::ParaLocalizacao(vinculos);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocEntradaNota);
  const bool comparaBarras = cfg.EntradaNota().comparacodbarrasvinculoentrada() == "S";
  std::vector<Variant> codigos;
  for (const auto& v : vinculos) codigos.push_back(v->GetCampo("CODPRODUTO"));
  const auto produtos = Produtos(codigos, "CODIGO");
  DataSet cfopRegistro;
  // A separate copy of the list: the product's CFOP is searched here by key, while
  // CfopEntradaProduto searches cdsCfopItens by text. The two searches do not disturb each other's
  // position.
  cfopRegistro.CopyFrom(cdsCfopItens);
  std::vector<std::int64_t> vinculados;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    const std::string barras = Txt(cdsItens, "CODIGOBARRASXML");
    const int k = calc::LocalizaVinculo(pares, Txt(cdsItens, "CODPROFORNECEDOR"), barras, comparaBarras);
    if (k < 0) continue;
    // The position returned by LocalizaVinculo refers to pares and is used here on vinculos, so
    // both lists must keep the same order and length.
    const auto& v = *vinculos[static_cast<std::size_t>(k)];
    const auto codigo = v.GetCampo("CODPRODUTO").TryInt64().value_or(0);
    const auto it = produtos.find(codigo);
    // The stored link points to a product that was not read, for instance an inactive one. The
    // item keeps the supplier's data and stays open for the barcode search or for linking by hand.
    if (it == produtos.end()) continue;
    const auto& p = *it->second;
    cdsItens.Edit();
    Poe(cdsItens, "LOCALIZADOVINCULO", Variant("S"));
    // The link is already in the register, so it is not marked for storing. DesvinculaProdutoItem
    // also reads this "N" as the sign that undoing it reaches beyond this invoice and has to be
    // confirmed.
    Poe(cdsItens, "INSEREVINCULOPRODUTO", Variant("N"));
    Poe(cdsItens, "CODPRODUTO", Variant(codigo));
    Poe(cdsItens, "CODIGOEXTERNOPRODUTO", v.GetCampo("CODIGOEXTERNO"));
    Poe(cdsItens, "NOMEPRODUTO", v.GetCampo("DESCRICAO"));
    for (const char* c : {"CODCSOSN", "TIPO", "GERAPRODUCAOAUTOMATICA", "CONTROLAESTOQUEUSOCONSUMO"})
      if (p.CampoExiste(c)) Poe(cdsItens, c, p.GetCampo(c));
    // Marks a product whose NCM differs from the file's; the change itself is offered by
    // AtualizaNcmProdutos. A file NCM that the register lacks also differs, but is passed over
    // there.
    Poe(cdsItens, "ATUALIZANCM", Variant(CampoInt(p, "CODNCM") != Int(cdsItens, "CODNCMXML") ? "S" : "N"));
    std::string cfop;
    if (cfopRegistro.Locate("CODIGO", {Variant(CampoInt(p, "CODCFOPENTRADA"))})) cfop = Txt(cfopRegistro, "CFOP");
    CfopEntradaProduto(cfop);
    Poe(cdsItens, "LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value());
    Poe(cdsItens, "CODUNIDADE", p.CampoExiste("CODUNIDADEENTRADA") ? p.GetCampo("CODUNIDADEENTRADA") : Variant::Null());
    Poe(cdsItens, "PRODUTOGRADE", Variant(CampoTexto(p, "GRADE")));
    const std::string multdiv = qv::text::Apara(v.GetCampo("FATORMULTDIVFORNECEDOR").AsString()).data();
    Poe(cdsItens, "FATORMULTDIV", Variant(!multdiv.empty() && multdiv != "N" ? multdiv : CampoTexto(p, "FATORMULTDIV")));
    // A positive factor on the link wins over the product's own, because the same product may come
    // in different packs from different suppliers. If neither field is there to use, the factor is
    // 1.
    const double fator = v.GetCampo("FATORFORNECEDOR").AsDouble();
    PoeMoeda(cdsItens, "FATOR", Currency::FromDouble(fator > 0 ? fator : (p.CampoExiste("FATOR") ? p.GetCampo("FATOR").AsDouble() : 1.0)));
    if (CampoTexto(p, "ALTERADADOSENTRADA") == "S" && CampoInt(p, "CODCSTENTRADA") > 0)
      Poe(cdsItens, "CODCST", p.GetCampo("CODCSTENTRADA"));
    if (p.CampoExiste("CODCSTPISENTRADA")) Poe(cdsItens, "CODCSTPIS", p.GetCampo("CODCSTPISENTRADA"));
    if (p.CampoExiste("CODCSTCOFINSENTRADA")) Poe(cdsItens, "CODCSTCOFINS", p.GetCampo("CODCSTCOFINSENTRADA"));
    const std::string m = Txt(cdsItens, "FATORMULTDIV");
    // Needs the mode and factor written just above. With any other letter in FATORMULTDIV the
    // entry quantity stays as the file's quantity.
    if (m == "M" || m == "D")
      PoeMoeda(cdsItens, "QUANTIDADEENTRADA",
               calc::QuantidadeEntrada(Moeda(cdsItens, "QUANTIDADE"), m[0], Moeda(cdsItens, "FATOR")));
    if (p.CampoExiste("PRECO")) Poe(cdsItens, "VALORVENDAATUAL", p.GetCampo("PRECO"));
    if (!CampoTexto(p, "REFERENCIA").empty()) Poe(cdsItens, "REFERENCIA", p.GetCampo("REFERENCIA"));
    // When the company matches links by barcode too, the item shows the code it came with, since
    // that code took part in the match. Otherwise the product's registered code is shown, if it
    // has one.
    if (comparaBarras && !barras.empty()) Poe(cdsItens, "CODIGOBARRAS", Variant(barras));
    else if (!CampoTexto(p, "CODIGOBARRAS").empty()) Poe(cdsItens, "CODIGOBARRAS", p.GetCampo("CODIGOBARRAS"));
    // The tax steps come last before the post, when the CST, the CFOP and the quantities they may
    // depend on are those of the linked product.
    CalculaIcmsItem();
    AjustaIcmsStCusto();
    CalculaPisCofinsItem();
    cdsItens.Post();
    vinculados.push_back(codigo);
  }
  if (!vinculados.empty()) {
    const auto estoque = qv::reports::TConsulta().PegaQuantidadeAtualProduto(vinculados);
    // Stock goes in on a second pass, after the products of all items are known, and only into
    // rows marked as linked.
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
      if (auto it = estoque.find(Int(cdsItens, "CODPRODUTO")); it != estoque.end() && Txt(cdsItens, "LOCALIZADOVINCULO") == "S") {
        cdsItens.Edit();
        Poe(cdsItens, "QUANTIDADEATUAL", Variant(it->second));
        cdsItens.Post();
      }
  }
  cdsItens.First();
}

void TForm_Cadastro_NotasEntrada::LocalizaProdutosCodigoBarras() {
  // Second attempt, for the items the stored links did not solve. Repeated barcodes are searched
  // once, and "SEM GTIN", the text an NF-e carries when the product has no barcode, is left out
  // because it would match nothing useful.
  std::vector<Variant> barras;
  std::set<std::string> vistos;
  // Counts each unlinked item, including those without a usable barcode, so it can be greater than
  // the number of codes searched. The comparison below relies on that.
  int naoVinculados = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    if (Txt(cdsItens, "LOCALIZADOVINCULO") != "N") continue;
    ++naoVinculados;
    const std::string b = Txt(cdsItens, "CODIGOBARRASXML");
    if (b.empty() || b == "SEM GTIN") continue;
    if (vistos.insert(b).second) barras.emplace_back(b);
  }
  if (barras.empty()) return;
  const auto produtos = Produtos(barras, "CODIGOBARRAS");
  if (produtos.empty()) return;
  DataSet cfopRegistro;
  cfopRegistro.CopyFrom(cdsCfopItens);
  std::vector<std::int64_t> vinculados;
  // Wraps the linking with the edit and the post that VinculaItemAoProduto leaves to its caller,
  // and notes the product for the stock query. INSEREVINCULOPRODUTO stays "S", so the save stores
  // the new link.
  auto preenche = [&](const qv::core::TClasseBase& p) {
    cdsItens.Edit();
    VinculaItemAoProduto(p, cfopRegistro);
    cdsItens.Post();
    vinculados.push_back(p.GetCampo("CODIGO").TryInt64().value_or(0));
  };
  // Example: three unlinked items, two with the same barcode, and two products found. As 2 differs
  // from 3 the second branch runs and both repeated items get the product. With two items and two
  // products the first branch gives each product one item.
  if (static_cast<int>(produtos.size()) == naoVinculados) {
    // As many products as unlinked items: each product takes the first unlinked item of its barcode.
    for (const auto& [codigo, p] : produtos) {
      const std::string b = CampoTexto(*p, "CODIGOBARRAS");
      for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
        if (Txt(cdsItens, "LOCALIZADOVINCULO") == "N" && Txt(cdsItens, "CODIGOBARRASXML") == b) {
          preenche(*p);
          break;
        }
    }
  } else {
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      if (Txt(cdsItens, "LOCALIZADOVINCULO") != "N") continue;
      const std::string b = Txt(cdsItens, "CODIGOBARRASXML");
      // Products come in ascending order of code, so when two share the barcode the one with the
      // lower code is taken.
      for (const auto& [codigo, p] : produtos)
        if (CampoTexto(*p, "CODIGOBARRAS") == b) {
          preenche(*p);
          break;
        }
    }
  }
  PoeQuantidadesAtuais(cdsItens, vinculados);
  cdsItens.First();
}

// Common core of linking by barcode, by hand and after a registration. The current item must be in
// edit, and the caller posts it. It does not touch INSEREVINCULOPRODUTO, so the caller decides
// whether the link is new. The CFOP list passed in has to be a copy, since CfopEntradaProduto
// moves the cursor of cdsCfopItens.
void TForm_Cadastro_NotasEntrada::VinculaItemAoProduto(const qv::core::TClasseBase& p, DataSet& cfopRegistro) {
  const auto codigo = p.GetCampo("CODIGO").TryInt64().value_or(0);
  Poe(cdsItens, "CODPRODUTO", Variant(codigo));
  Poe(cdsItens, "CODIGOEXTERNOPRODUTO", p.GetCampo("CODIGOEXTERNO"));
  Poe(cdsItens, "NOMEPRODUTO", p.GetCampo("DESCRICAO"));
  std::string cfop;
  if (cfopRegistro.Locate("CODIGO", {Variant(CampoInt(p, "CODCFOPENTRADA"))})) cfop = Txt(cfopRegistro, "CFOP");
  CfopEntradaProduto(cfop);
  Poe(cdsItens, "LOCALESTOQUE", cdsDados.FieldByName("LOCALESTOQUE").Value());
  // A product without an entry unit leaves the unit recognised in the file.
  if (CampoInt(p, "CODUNIDADEENTRADA") != 0) Poe(cdsItens, "CODUNIDADE", p.GetCampo("CODUNIDADEENTRADA"));
  // Only a product marked to change the entry data replaces the CST and the ICMS rate of the file;
  // for the others the supplier's figures stand.
  if (CampoTexto(p, "ALTERADADOSENTRADA") == "S") {
    if (CampoInt(p, "CODCSTENTRADA") > 0) Poe(cdsItens, "CODCST", p.GetCampo("CODCSTENTRADA"));
    if (p.CampoExiste("ALIQUOTAICMS")) Poe(cdsItens, "ALIQUOTAICMS", p.GetCampo("ALIQUOTAICMS"));
    if (CampoInt(p, "CODCSTENTRADA") == 9) AjustaIcmsStCusto();
  }
  // A product without its own PIS or COFINS entry key gets key 11 for it.
  Poe(cdsItens, "CODCSTPIS", Variant(CampoInt(p, "CODCSTPISENTRADA") > 0 ? CampoInt(p, "CODCSTPISENTRADA") : 11));
  Poe(cdsItens, "CODCSTCOFINS",
      Variant(CampoInt(p, "CODCSTCOFINSENTRADA") > 0 ? CampoInt(p, "CODCSTCOFINSENTRADA") : 11));
  // A zero quantity is raised to 1 before CalculaQuantidadeEntrada runs, so the entry quantity is
  // not worked out from nothing.
  if (Moeda(cdsItens, "QUANTIDADE") == Currency()) PoeMoeda(cdsItens, "QUANTIDADE", Currency::FromInt(1));
  const double fator = p.CampoExiste("FATOR") ? p.GetCampo("FATOR").AsDouble() : 0;
  PoeMoeda(cdsItens, "FATOR", Currency::FromDouble(fator > 0 ? fator : 1.0));
  const std::string m = CampoTexto(p, "FATORMULTDIV");
  Poe(cdsItens, "FATORMULTDIV", Variant(m.empty() ? "M" : m));
  Poe(cdsItens, "ATUALIZANCM", Variant(CampoInt(p, "CODNCM") != Int(cdsItens, "CODNCMXML") ? "S" : "N"));
  Poe(cdsItens, "PRODUTOGRADE", Variant(CampoTexto(p, "GRADE")));
  for (const char* c : {"CONTROLAESTOQUEUSOCONSUMO", "TIPO", "GERAPRODUCAOAUTOMATICA", "CODIGOBARRAS"})
    if (p.CampoExiste(c)) Poe(cdsItens, c, p.GetCampo(c));
  if (p.CampoExiste("PRECO")) Poe(cdsItens, "VALORVENDAATUAL", p.GetCampo("PRECO"));
  Poe(cdsItens, "LOCALIZADOVINCULO", Variant("S"));
  // Quantity first, then the taxes, after every product field they may read is in place. Moving
  // these calls up would calculate with the supplier's data.
  CalculaQuantidadeEntrada();
  CalculaIcmsItem();
  CalculaPisCofinsItem();
}

// ---------------------------------------------------------------- linking by hand

namespace {

// The grid's "Cód. Prod" cell of an unlinked imported item: a typed external code links the item,
// its "Produto" button picks the product in the look-up. The value never goes into the cell as
// text; the window looks the product up.
class EditorVinculoGrade : public QStyledItemDelegate {
 public:
  // The window is passed on as the delegate's parent, so Qt deletes the delegate together with it.
  EditorVinculoGrade(TForm_Cadastro_NotasEntrada* janela, std::function<void(int, std::string)> vincula)
      : QStyledItemDelegate(janela), janela_(janela), vincula_(std::move(vincula)) {}

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& i) const override {
    // No editor means the cell cannot be typed in. That is how linked items and saved or manually
    // typed invoices stay closed to this shortcut.
    if (!janela_->ItemVinculavelNaGrade(i.row())) return nullptr;
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edVinculoCodProduto"));
    // Eighteen digits fit in a 64-bit integer whatever they are, which nineteen would not.
    // VinculaItemGrid applies the same limit to the text it receives.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), e));
    e->setToolTip(QStringLiteral("Produto"));
    // The button's look-up picks the product; what was typed is dropped.
    auto* janela = janela_;
    // The row is captured by value, because the button may be pressed after the model index has
    // lost its validity. The cast is needed since createEditor is const and the helper takes a
    // delegate it can change.
    auto* celula = CelulaComBotao(const_cast<EditorVinculoGrade*>(this), pai, e, "btnVinculoProduto",
                                  QStringLiteral("Produto"),
                                  [janela, linha = i.row()] { janela->VinculaItemPesquisaGrid(linha); });
    celula->setObjectName(QStringLiteral("pnVinculoCodProduto"));
    return celula;
  }
  // Left empty on purpose: the editor opens blank instead of showing the cell's value.
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& opcao, const QModelIndex&) const override {
    // Wide enough for a code beside the button, over the columns to its right when the cell is narrow.
    QRect r = opcao.rect;
    const int largura = e->sizeHint().width();
    if (r.width() < largura) r.setWidth(largura);
    e->setGeometry(r);
  }
  void setModelData(QWidget* celula, QAbstractItemModel*, const QModelIndex& i) const override {
    auto* e = celula->findChild<QLineEdit*>(QStringLiteral("edVinculoCodProduto"));
    if (!e) return;
    // The text and the row are copied here because the editor may be gone when the queued call
    // runs. The row is tested again as the product button may have linked it while the editor was
    // open; an empty text changes nothing.
    const std::string codigo = e->text().trimmed().toStdString();
    if (codigo.empty() || !janela_->ItemVinculavelNaGrade(i.row())) return;
    // After the editor has closed: the link rewrites the row the view is committing.
    QMetaObject::invokeMethod(
        janela_, [f = vincula_, linha = i.row(), codigo] { qv::ui::guarded([&] { f(linha, codigo); }); },
        Qt::QueuedConnection);
  }

 private:
  TForm_Cadastro_NotasEntrada* janela_;
  std::function<void(int, std::string)> vincula_;
};

}  // namespace

// Installs the linking editor on the external-code column, if the grid has it. The handler goes on
// to the following item after each success, so a series of codes can be typed without the mouse.
void TForm_Cadastro_NotasEntrada::MontaVinculoGrade() {
  const int coluna = modeloItens_->ColunaDoCampo("CODIGOEXTERNOPRODUTO");
  if (coluna < 0) return;
  gridItens_->setItemDelegateForColumn(coluna, new EditorVinculoGrade(this, [this, coluna](int linha, std::string codigo) {
    // The call arrives queued, so the row is checked against the list as it is now. Grid rows
    // count from 0 and records from 1: row 0 is record 1, and the next item, row 1, is record 2.
    if (linha < 0 || linha >= cdsItens.RecordCount()) return;
    cdsItens.SetRecNo(linha + 1);
    // When the code finds no product the cursor stays on this item and the next cell is not
    // opened.
    if (!VinculaItemGrid(codigo)) return;
    // Linked: on to the next item, its cell open when it still waits for a code.
    const int proxima = linha + 1;
    if (proxima >= cdsItens.RecordCount()) return;
    cdsItens.SetRecNo(proxima + 1);
    const QModelIndex i = modeloItens_->index(proxima, coluna);
    gridItens_->setCurrentIndex(i);
    if (ItemVinculavelNaGrade(proxima)) gridItens_->edit(i);
  }));
  // Typing a character over the cell opens the editor at once, as do the edit key and a click on a
  // cell already selected.
  gridItens_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
}

// Linking through the product look-up, started by the button in the cell. It takes the external
// code of the chosen product and goes through VinculaItemGrid, so a picked product and a typed one
// follow the same path and give the same warnings.
void TForm_Cadastro_NotasEntrada::VinculaItemPesquisaGrid(int linha) {
  if (!ItemVinculavelNaGrade(linha)) return;
  cdsItens.SetRecNo(linha + 1);
  auto filtro = std::make_unique<qv::core::TClasseBase>("TProduto");
  filtro->SetCarregaSubClasses(false);
  filtro->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
  auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(std::move(filtro));
  const bool achado = escolhido && escolhido->GetCampo("CODIGO").TryInt64().value_or(0) > 0;
  const std::string codigo = achado ? CampoTexto(*escolhido, "CODIGOEXTERNO") : std::string();
  // A product that leaves the item incomplete is not kept: the item returns to the supplier's data.
  if (!codigo.empty() && VinculaItemGrid(codigo) && Txt(cdsItens, "LOCALIZADOVINCULO") == "S") {
    // The link is checked as a complete item right away. If it passes, the selection moves on: for
    // row 3 the next record is 5, shown as row 4.
    if (ValidaItem(true)) {
      if (linha + 1 < cdsItens.RecordCount()) {
        cdsItens.SetRecNo(linha + 2);
        const int coluna = modeloItens_->ColunaDoCampo("CODIGOEXTERNOPRODUTO");
        gridItens_->setCurrentIndex(modeloItens_->index(linha + 1, coluna));
      }
      return;
    }
  }
  // Reached when nothing was chosen, nothing was found or the check failed. An item that is still
  // unlinked needs no restoring, so a cancelled look-up leaves it as it was.
  if (Txt(cdsItens, "LOCALIZADOVINCULO") == "S" || Int(cdsItens, "CODPRODUTO") > 0) RestauraDadosFornecedorItem(true);
}

// Linking in the grid is for a new invoice that came from a file, with the item panel closed, on a
// row that has no product yet. The values are read by row through the model, so asking does not
// move the current record while the grid is painting or editing.
bool TForm_Cadastro_NotasEntrada::ItemVinculavelNaGrade(int linha) const {
  if (!Incluindo || Txt(cdsDados, "VIAXML") != "S" || PainelItemAberto() || linha < 0 ||
      linha >= cdsItens.RecordCount())
    return false;
  return modeloItens_->Valor(linha, "LOCALIZADOVINCULO").AsString() == "N" &&
         modeloItens_->Valor(linha, "CODPRODUTO").TryInt64().value_or(0) <= 0;
}

// Links the current item to the active product with this external code and posts it. On failure
// the item goes back to the supplier's data and the result is false; callers rely on that to stay
// on the same row.
bool TForm_Cadastro_NotasEntrada::VinculaItemGrid(const std::string& codigoExterno) {
  if (cdsItens.IsEmpty()) return false;
  const std::string digitos(qv::text::Apara(codigoExterno));
  std::shared_ptr<qv::core::TClasseBase> produto;
  // The external code is a number: any other text finds nothing.
  if (!digitos.empty() && digitos.size() <= 18 && qv::text::TodosDigitos(digitos)) {
    qv::core::TClasseBase filtro("TProduto");
    filtro.SetCarregaSubClasses(false);
    filtro.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                     Variant(qv::text::InteiroCampo<std::int64_t>(digitos, "CODIGOEXTERNO")));
    filtro.SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
    // The first result with a valid key is taken, so a repeated external code does not stop the
    // linking.
    for (auto& p : filtro.BDToList())
      if (p->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
        produto = p;
        break;
      }
  }
  if (!produto) {
    RestauraDadosFornecedorItem(true);
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return false;
  }
  const std::string barrasXml = Txt(cdsItens, "CODIGOBARRASXML");
  const std::string barras = CampoTexto(*produto, "CODIGOBARRAS");
  // Only a warning: the link goes ahead. It is not given when the file says "SEM GTIN" or when the
  // product has no barcode to compare.
  if (barrasXml != "SEM GTIN" && !barras.empty() && barras != barrasXml)
    API::Mensagem("O Código de barras do XML é divergente do cadastro do produto. Favor Verificar para melhor integridade.",
                  TmAviso);
  DataSet cfops;
  cfops.CopyFrom(cdsCfopItens);
  Edita(cdsItens);
  VinculaItemAoProduto(*produto, cfops);
  const auto codigo = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  const auto estoque = qv::reports::TConsulta().PegaQuantidadeAtualProduto({codigo});
  if (auto it = estoque.find(codigo); it != estoque.end()) Poe(cdsItens, "QUANTIDADEATUAL", Variant(it->second));
  cdsItens.Post();
  return true;
}

// Undoes a link on the current item: the product goes to null and name, CFOP, unit and ICMS
// figures return to what the file brought, from the fields kept for that at the import. It posts
// the row itself, and both flags return to the state of an item not yet linked.
void TForm_Cadastro_NotasEntrada::RestauraDadosFornecedorItem(bool restauraBarras) {
  Edita(cdsItens);
  Poe(cdsItens, "CODIGOEXTERNOPRODUTO", Variant::Null());
  Poe(cdsItens, "CODPRODUTO", Variant::Null());
  Poe(cdsItens, "NOMEPRODUTO", Variant(Txt(cdsItens, "NOMEPRODUTOXML")));
  Poe(cdsItens, "CODCFOP", cdsItens.FieldByName("CFOPXML").Value());
  const std::string unidade = qv::text::Maiusculas(Txt(cdsItens, "UNIDADEXML").substr(0, 2));
  if (auto c = CodigoDaLista(cdsUnidade, "UNIDADE", unidade)) Poe(cdsItens, "CODUNIDADE", Variant(*c));
  // Each field is restored from its twin: ALIQUOTAICMS from ALIQUOTAICMSORIGINAL, for example. A
  // dataset without the twin keeps the current value.
  for (const char* c : {"VALORICMS", "VALORBCICMS", "ALIQUOTAICMS", "PERCENTUALREDBC"})
    if (const auto* o = cdsItens.FindField(std::string(c) + "ORIGINAL")) Poe(cdsItens, c, o->Value());
  if (const auto* o = cdsItens.FindField("CODCSOSNORIGINAL")) Poe(cdsItens, "CODCSOSN", o->Value());
  Poe(cdsItens, "LOCALIZADOVINCULO", Variant("N"));
  Poe(cdsItens, "INSEREVINCULOPRODUTO", Variant("S"));
  Poe(cdsItens, "ATUALIZANCM", Variant("N"));
  // Callers choose whether the barcode goes back too: DesvincularVariosProdutos passes false and
  // leaves the field as it stands.
  if (restauraBarras) Poe(cdsItens, "CODIGOBARRAS", Variant(Txt(cdsItens, "CODIGOBARRASXML")));
  cdsItens.Post();
}

void TForm_Cadastro_NotasEntrada::DesvinculaProdutoItem() {
  if (cdsItens.IsEmpty() || Txt(cdsItens, "LOCALIZADOVINCULO") != "S") return;
  // "N" here means the link came from the register and not from this invoice. Only such a link
  // needs the confirmation and the later removal; one made on this invoice is simply undone on the
  // item.
  const bool guardado = Txt(cdsItens, "INSEREVINCULOPRODUTO") == "N";
  if (guardado && !API::Mensagem("Esse produto foi vinculado em notas anteriores.\rDeseja desfazer o vínculo?\rIsso não "
                                 "afetará as notas anteriores.",
                                 TmConfirma))
    return;
  const qv::ui::EsperaAberta espera("Desvinculando produto, aguarde...");
  // The stored link goes with this invoice's save, by its supplier code: cancelling the invoice
  // keeps it, and no other link of the product is touched.
  const std::string codigo = Txt(cdsItens, "CODPRODFORNECEDOR");
  // The list holds each supplier code once, so unlinking the same code on two items asks for one
  // removal. GravaVinculosProduto reads it at the save. An item without a supplier code has no key
  // to remove by.
  if (guardado && !codigo.empty() &&
      std::find(vinculosDesfeitos_.begin(), vinculosDesfeitos_.end(), codigo) == vinculosDesfeitos_.end())
    vinculosDesfeitos_.push_back(codigo);
  RestauraDadosFornecedorItem(true);
}

// Bulk form of DesvinculaProdutoItem. The dialog works on its own list built from the items, and
// the invoice changes only after the user accepts and something was in fact unlinked there.
void TForm_Cadastro_NotasEntrada::DesvincularVariosProdutos() {
  TForm_Input_Desvincula_Produto_NotaEntrada dialogo(this);
  {
    const qv::ui::EsperaAberta espera("Obtendo dados");
    dialogo.AbasteceDataSetProduto(cdsItens, Int(cdsDados, "CODFORNECEDOR"));
  }
  if (dialogo.cdsProdutos.IsEmpty()) {
    API::Mensagem("Nenhum produto localizado para remoção do vínculo!", TmAviso);
    return;
  }
  const bool aceito = ExibeDesvinculaProdutos ? ExibeDesvinculaProdutos(dialogo) : dialogo.exec() == QDialog::Accepted;
  if (!aceito || !dialogo.ProdutosDesvinculados) return;
  const qv::ui::EsperaAberta espera("Atualizando Itens");
  // Each pair carries the item number and the supplier code. Items are found again by number
  // because the dialog's order need not be the grid's, and a number no longer present is skipped.
  for (const auto& [controle, codigo] : dialogo.Desvinculados) {
    if (!cdsItens.Locate("CONTROLEITEM", {Variant(controle)})) continue;
    if (!codigo.empty() &&
        std::find(vinculosDesfeitos_.begin(), vinculosDesfeitos_.end(), codigo) == vinculosDesfeitos_.end())
      vinculosDesfeitos_.push_back(codigo);
    RestauraDadosFornecedorItem(false);
  }
  cdsItens.First();
}

// Stores the outcome of linking, removals before additions. Example: codes A and B were unlinked
// and A was then linked to another product. A is among the relinked ones and is left to
// GravaVinculos, while B loses its stored link.
void TForm_Cadastro_NotasEntrada::GravaVinculosProduto() {
  const qv::data::ControlesParados parados(cdsItens);
  const auto fornecedor = Int(cdsDados, "CODFORNECEDOR");
  // A code linked again on this invoice is left to the link writing, which keeps or replaces its
  // stored link; only the codes left unlinked lose theirs.
  std::set<std::string> religados;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    if (Int(cdsItens, "CODPRODUTO") > 0 && Txt(cdsItens, "INSEREVINCULOPRODUTO") == "S")
      religados.insert(Txt(cdsItens, "CODPRODFORNECEDOR"));
  for (const auto& codigo : vinculosDesfeitos_)
    if (!religados.count(codigo)) TVinculoproduto::Desvincula(fornecedor, codigo);
  TVinculoproduto::GravaVinculos(fornecedor, cdsItens);
}

// Offers to bring the products' NCM in line with the file. The pairs are collected first, so the
// user is asked once for all of them and not at all when nothing differs.
void TForm_Cadastro_NotasEntrada::AtualizaNcmProdutos() {
  if (Txt(cdsDados, "VIAXML") != "S") return;
  std::vector<std::pair<std::int64_t, std::int64_t>> produtos;
  {
    const qv::data::ControlesParados parados(cdsItens);
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      // An NCM the register lacks leaves the product as it is.
      if (Txt(cdsItens, "ATUALIZANCM") != "S" || Int(cdsItens, "CODPRODUTO") <= 0 || Int(cdsItens, "CODNCMXML") <= 0)
        continue;
      produtos.emplace_back(Int(cdsItens, "CODPRODUTO"), Int(cdsItens, "CODNCMXML"));
    }
    cdsItens.First();
  }
  if (produtos.empty() || !API::Mensagem("Deseja atualizar NCM dos produtos?", TmConfirma)) return;
  const qv::ui::EsperaAberta espera("Atualizando NCM Produtos");
  for (const auto& [codigo, ncm] : produtos) {
    try {
      qv::core::TClasseBase produto("TProduto");
      produto.SetCarregaSubClasses(false);
      // A product that can no longer be read is passed over and the others are still updated.
      if (!produto.Read(std::to_string(codigo))) continue;
      produto.SetCampo("CODNCM", Variant(ncm));
      // Only the NCM changes: the rest of the product is as it was read.
      produto.SetValidada(true);
      produto.Atualiza();
    } catch (const std::exception& e) {
      // One product that cannot take it does not stop the invoice.
      qv::core::API::GravaLog(std::string("NCM do produto ") + std::to_string(codigo) + ": " + e.what(),
                              qv::core::TGeral);
    }
  }
}

// ---------------------------------------------------------------- products registered from the file

std::string TForm_Cadastro_NotasEntrada::CfopSaidaInterna(const std::string& cfop) {
  // Keeps the three digits after the point and puts the in-state exit prefix before them: 6.102
  // becomes 5.102. The one exception is 5.404, which becomes 5.405, so 6.404 ends as 5.405. A text
  // that is too short gives just "5.".
  const std::string r = "5." + (cfop.size() >= 5 ? cfop.substr(2, 3) : std::string());
  return r == "5.404" ? "5.405" : r;
}

namespace {

std::optional<std::int64_t> CodigoDaListaSemFiltro(DataSet& cds, const char* campo, const std::string& valor) {
  // The lists belong to the product windows, which may show them filtered. The filter state is
  // noted, lifted for the search and put back, so a code hidden by the filter is still found. The
  // cursor may move.
  const bool filtrada = cds.Filtered();
  cds.SetFiltered(false);
  auto r = CodigoDaLista(cds, campo, valor);
  cds.SetFiltered(filtrada);
  return r;
}

// The register lists of the product window a new product is proposed in.
struct ListasProduto {
  DataSet* cfopEntrada = nullptr;  // the bulk window's; the single product keeps the item's CFOP
  // The lists are held by reference, so this struct must not live longer than the window that owns
  // them.
  DataSet& cfopSaida;
  DataSet& ncm;
  DataSet& cest;
  DataSet& anp;
};

// A new product proposed from the current item of an imported invoice, into the current (appended)
// row of `p`: the single product window (`lote` false) or a row of the bulk window.
void PreencheProdutoDoItem(DataSet& itens, DataSet& cfops, DataSet& p, ListasProduto listas, bool lote,
                           bool mesmaUF, int regime, const std::string& ufFornecedor) {
  // Fields the target lacks are skipped, because the two windows have different columns and share
  // this one routine. The row must already be in edit or insertion.
  auto poe = [&p](const char* campo, const Variant& v) {
    if (p.FindField(campo)) p.FieldByName(campo).SetValue(v);
  };
  auto valor = [&itens](const char* campo) { return itens.FieldByName(campo).Value(); };
  const Currency unitario = Moeda(itens, "VALORUNITARIO");
  const std::string barras = Txt(itens, "CODIGOBARRASXML");
  poe("DATACADASTRO", Variant(qv::data::DateTime::Agora()));
  poe("DESCRICAO", Variant(lote ? Txt(itens, "NOMEPRODUTO") : qv::text::Maiusculas(Txt(itens, "NOMEPRODUTO"))));
  poe("MARKUP", Variant(Currency::FromInt(100)));
  // The price matches the markup of 100 proposed with it: a unit value of 12.50 gives 25.00.
  poe("PRECO", Variant(unitario + unitario));
  if (!barras.empty() && barras != "SEM GTIN") poe("CODIGOBARRAS", Variant(barras));
  poe("CODUNIDADEENTRADA", valor("CODUNIDADE"));
  poe("CODUNIDADESAIDA", valor("CODUNIDADE"));
  poe("FATOR", Variant(Currency::FromInt(1)));
  std::string cfop;
  if (cfops.Locate("CODIGO", {Variant(Int(itens, "CODCFOP"))})) cfop = Txt(cfops, "CFOP");
  if (listas.cfopEntrada) {
    // Only the bulk window recasts the entry CFOP, as the in-state one: 2.102 keeps its last three
    // digits and becomes 1.102. A CFOP that already starts with 1 is left alone.
    if (!cfop.empty() && cfop[0] != '1' && cfop.size() >= 3) cfop = "1." + cfop.substr(cfop.size() - 3);
    poe("CODCFOPENTRADA", Variant::Null());
    if (auto c = CodigoDaListaSemFiltro(*listas.cfopEntrada, "CFOP", cfop)) poe("CODCFOPENTRADA", Variant(*c));
  } else {
    poe("CODCFOPENTRADA", valor("CODCFOP"));
  }
  // The exit CFOP of the same operation inside the state.
  poe("CODCFOPSAIDA", Variant::Null());
  const int invertido = qv::core::API::InverteCfop(qv::text::Estreito<int>(Int(itens, "CODCFOP"), "CODCFOP"));
  DataSet saida;
  // Searches go through a copy, so the exit list shown in the product window keeps its position.
  saida.CopyFrom(listas.cfopSaida);
  // For a supplier in the same state the inverted key is already the in-state exit. For one
  // outside, its text is recast with the prefix "5.", so 6.102 leads to 5.102 and from there to
  // the key. When a step finds nothing the field stays null.
  if (mesmaUF) {
    if (saida.Locate("CODIGO", {Variant(invertido)})) poe("CODCFOPSAIDA", Variant(invertido));
  } else {
    if (saida.Locate("CODIGO", {Variant(invertido)})) {
      const std::string texto = Txt(saida, "CFOP");
      const std::string interna = lote ? TForm_Cadastro_NotasEntrada::CfopSaidaInterna(texto)
                                       : "5." + (texto.size() >= 3 ? texto.substr(texto.size() - 3) : std::string());
      if (auto c = CodigoDaLista(saida, "CFOP", interna)) poe("CODCFOPSAIDA", Variant(*c));
    }
  }
  poe("CODORIGEMCSTENTRADA", valor("CODCSTORIGEM"));
  poe("CODORIGEMCSTSAIDA", Variant(1));
  for (const char* c : {"CODCSTENTRADA", "CODCSTSAIDA"}) poe(c, valor("CODCST"));
  poe("ALIQUOTAICMS", valor("ALIQUOTAICMS"));
  // PreencheItensXml writes "0" in both texts, so an item that kept those values proposes 0 for
  // the PIS and COFINS keys, at entry and exit alike.
  const auto pis = Variant(Txt(itens, "CSTPISXML")).TryInt64().value_or(0);
  const auto cofins = Variant(Txt(itens, "CSTCOFINSXML")).TryInt64().value_or(0);
  for (const char* c : {"CODCSTPISENTRADA", "CODCSTPISSAIDA"}) poe(c, Variant(pis));
  for (const char* c : {"CODCSTCOFINSENTRADA", "CODCSTCOFINSSAIDA"}) poe(c, Variant(cofins));
  // The supplier's CSOSN wins when the item has one. Otherwise regime 3 derives it from the item's
  // CST key, for instance key 1 gives 2 and key 4 gives 8, with keys outside the table leaving the
  // field alone. Other regimes get 0.
  if (Int(itens, "CODCSOSN") > 0) {
    poe("CODCSOSN", Variant(Int(itens, "CODCSOSN")));
  } else if (regime == 3) {
    // Simples Nacional: the CSOSN that answers the supplier's CST.
    switch (Int(itens, "CODCST")) {
      case 1: case 3: poe("CODCSOSN", Variant(2)); break;
      case 2: case 9: poe("CODCSOSN", Variant(9)); break;
      case 4: case 5: poe("CODCSOSN", Variant(8)); break;
      default: break;
    }
  } else {
    poe("CODCSOSN", Variant(0));
  }
  // The register rows of the file's NCM, CEST and ANP: key (and, in the single window, the code).
  auto registro = [&](DataSet& lista, std::initializer_list<const char*> campos, const std::string& codigo,
                      const char* chave, const char* texto) {
    // Both fields are cleared before the search, so a code missing from the register leaves them
    // null instead of keeping a default of the new row. Columns are tried in the order given and
    // the first hit ends the search.
    poe(chave, Variant::Null());
    if (!lote) poe(texto, Variant::Null());
    if (codigo.empty()) return;
    for (const char* campo : campos)
      if (auto c = CodigoDaListaSemFiltro(lista, campo, codigo)) {
        poe(chave, Variant(*c));
        if (!lote) poe(texto, Variant(codigo));
        return;
      }
  };
  registro(listas.ncm, {"NCM"}, Txt(itens, "NCMXML"), "CODNCM", "NCM");
  registro(listas.cest, {"CODIGOCEST", "CEST"}, Txt(itens, "CESTXML"), "CODCEST", "CEST");
  const std::string anp = Txt(itens, "ANPXML");
  // The import stores the ANP code as the text of a number, so an item without one holds "0". That
  // is turned into empty text here, or a register row for code 0 would be looked for.
  registro(listas.anp, {"CODIGOANP"}, anp == "0" ? std::string() : anp, "CODIGOANP", "ANP");
  poe("PERCENTUALREDBC", valor("PERCENTUALREDBC"));
  poe("PERREDUCAOZERADA", Variant("N"));
  poe("CUSTO", Variant(Moeda(itens, "CUSTOITEM")));
  poe("ATIVO", Variant("S"));
  poe("FATORMULTDIV", Variant("M"));
  poe("BALANCA", Variant("N"));
  poe("MARCADO", Variant(false));
  poe("PRECOMAXIMO", valor("PRECOMAXIMOXML"));
  const std::string anvisa = Txt(itens, "CODANVISAXML");
  // The single window always receives the code, even empty; in the bulk one an empty code leaves
  // the column untouched.
  if (!lote || !anvisa.empty()) poe("CODIGOANVISA", Variant(anvisa));
  if (lote) {
    poe("CONTROLEITEM", Variant(Int(itens, "CONTROLEITEM")));
    poe("TIPO", Variant(0));
    poe("ALTERADADOSENTRADA", Variant("N"));
    // The supplier code is the thread back to the invoice: CadastraProdutosXml uses it after the
    // window closes to find the items of each saved product.
    poe("CODIGOFORNECEDOR", Variant(Txt(itens, "CODPRODFORNECEDOR")));
    poe("UFFORNECEDOR", Variant(ufFornecedor));
  }
}

}  // namespace

// Opens the product window with a proposal made from the current item and returns without waiting
// for the save. The link is made later by the callback, through VinculaProdutoCadastrado.
void TForm_Cadastro_NotasEntrada::CadastraProdutoItem() {
  if (cdsItens.IsEmpty()) return;
  // Pending changes of the item are posted first, so the proposal starts from what the user sees.
  Posta(cdsItens);
  if (Int(cdsItens, "CODPRODUTO") > 0 &&
      !API::Mensagem("Produto já está vinculado. Deseja fazer novo cadastro?", TmConfirma))
    return;
  const qv::ui::EsperaAberta espera("Carregando dados do produto!");
  if (!qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Produto")) {
    API::Mensagem(qv::core::gui::TRegistroJanelas::kIndisponivel, TmAviso);
    return;
  }
  QWidget* w = nullptr;
  API::CriaForm(w, "TForm_Cadastro_Produto");
  // The window is created by name, so its type is checked before use; anything else ends the
  // action.
  auto* produto = dynamic_cast<qv::registers::TForm_Cadastro_Produto*>(w);
  if (!produto) return;
  produto->SetAbreEmInsercao(true);
  produto->BT_INSERIRClick();
  DataSet cfops;
  cfops.CopyFrom(cdsCfopItens);
  // The product's cost is the item's unit cost, worked out before it is proposed (an item the
  // import left unlinked has none yet).
  CalculaCustoMarkup();
  auto& d = produto->cdsDados;
  Edita(d);
  // The user completes and saves the product there; the item it came from is then linked to it,
  // wherever the user has moved in the grid meanwhile.
  const QPointer<TForm_Cadastro_NotasEntrada> nota(this);
  produto->AoIncluirProduto = [nota, controle = Int(cdsItens, "CONTROLEITEM")](std::int64_t codigo) {
    if (nota) nota->VinculaProdutoCadastrado(controle, codigo);
  };
  PreencheProdutoDoItem(cdsItens, cfops, d, {nullptr, produto->cdsCfopSaida, produto->cdsNcm, produto->cdsCest,
                                            produto->cdsAnp},
                        false, qv::text::Maiusculas(Txt(cdsDados, "UFFORNECEDOR")) == UFEmpresa(), TipoImposto(),
                        Txt(cdsDados, "UFFORNECEDOR"));
}

// Registers in one go the products that unlinked items still need. Unlike the single registration
// it waits for the window to close, then reads the rows saved there and links them before the
// window is destroyed.
void TForm_Cadastro_NotasEntrada::CadastraProdutosXml() {
  if (cdsItens.IsEmpty()) return;
  Posta(cdsItens);
  const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Cadastro_ProdutoXML");
  std::unique_ptr<QWidget> janela(entrada ? entrada->fabrica(this) : nullptr);
  auto* cadastro = dynamic_cast<qv::registers::TForm_Cadastro_ProdutoXML*>(janela.get());
  if (!cadastro) {
    API::Mensagem(qv::core::gui::TRegistroJanelas::kIndisponivel, TmAviso);
    return;
  }
  DataSet cfops;
  cfops.CopyFrom(cdsCfopItens);
  const bool mesmaUF = qv::text::Maiusculas(Txt(cdsDados, "UFFORNECEDOR")) == UFEmpresa();
  int naoVinculados = 0, propostos = 0;
  {
    const qv::ui::EsperaAberta espera("Carregando produtos");
    auto& p = cadastro->cdsDados;
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      // Items that already have a product are not proposed again. The two counters that follow
      // differ when repeated barcodes were left out, and this decides how the linking is done
      // further down.
      if (Int(cdsItens, "CODPRODUTO") > 0) continue;
      ++naoVinculados;
      const std::string barras = Txt(cdsItens, "CODIGOBARRASXML");
      // One proposal per real barcode; items without one are each proposed.
      if (!barras.empty() && barras != "SEM GTIN" && p.Locate("CODIGOBARRAS", {Variant(barras)})) continue;
      // Must run before the proposal, which reads the cost from CUSTOITEM of the same item.
      CalculaCustoMarkup();
      p.Append();
      PreencheProdutoDoItem(cdsItens, cfops, p, {&cadastro->cdsCfopEntrada, cadastro->cdsCfopSaida, cadastro->cdsNcm,
                                                 cadastro->cdsCest, cadastro->cdsAnp},
                            true, mesmaUF, TipoImposto(), Txt(cdsDados, "UFFORNECEDOR"));
      p.Post();
      ++propostos;
    }
    cdsItens.First();
    cadastro->setWindowTitle(cadastro->windowTitle() +
                             QString::fromUtf8(" - Quantidade de Produtos:" + std::to_string(p.RecordCount())));
  }
  // With no proposal the window is not shown at all.
  if (propostos == 0) return;
  if (ExibeCadastroProdutos) ExibeCadastroProdutos(*cadastro);
  else cadastro->exec();

  // Every product saved there links the unlinked items of its supplier code.
  auto& p = cadastro->cdsDados;
  std::vector<std::pair<std::int64_t, std::string>> salvos;
  // A row counts as saved when it has received a key; rows the user left without saving stay at
  // zero and are ignored.
  for (p.First(); !p.Eof(); p.Next())
    if (const auto codigo = p.FieldByName("CODIGO").Value().TryInt64().value_or(0); codigo > 0)
      salvos.emplace_back(codigo, Txt(p, "CODIGOFORNECEDOR"));
  if (salvos.empty()) return;
  const qv::ui::EsperaAberta espera("Vinculando Produtos.");
  std::vector<Variant> chaves;
  for (const auto& s : salvos) chaves.emplace_back(s.first);
  // The products are read again from the database, so the items take what was saved and not what
  // was first proposed. One saved as inactive does not come back and is not linked.
  const auto produtos = Produtos(chaves, "CODIGO");
  // Items left out as repeated barcodes share the product of their first item.
  const bool repete = propostos < naoVinculados;
  std::vector<std::int64_t> vinculados;
  for (const auto& [codigo, fornecedor] : salvos) {
    const auto it = produtos.find(codigo);
    if (it == produtos.end()) continue;
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      if (Int(cdsItens, "CODPRODUTO") > 0 || Txt(cdsItens, "CODPRODFORNECEDOR") != fornecedor) continue;
      cdsItens.Edit();
      VinculaItemAoProduto(*it->second, cfops);
      cdsItens.Post();
      vinculados.push_back(codigo);
      if (!repete) break;
    }
  }
  PoeQuantidadesAtuais(cdsItens, vinculados);
  cdsItens.First();
}

// Called from the product window at a moment this window does not control, so it checks everything
// again: the invoice must still be a new one, the item list open and the item present. Otherwise
// the product stays registered and no link is made.
void TForm_Cadastro_NotasEntrada::VinculaProdutoCadastrado(std::int64_t controleItem, std::int64_t produto) {
  if (!Incluindo || produto <= 0 || !cdsItens.Active()) return;
  Posta(cdsItens);
  if (!cdsItens.Locate("CONTROLEITEM", {Variant(controleItem)})) return;
  const auto produtos = Produtos({Variant(produto)}, "CODIGO");
  const auto it = produtos.find(produto);
  if (it == produtos.end()) return;
  DataSet cfops;
  cfops.CopyFrom(cdsCfopItens);
  // A link to another product than before is a new link for the save to store.
  const bool outro = Int(cdsItens, "CODPRODUTO") != produto;
  cdsItens.Edit();
  VinculaItemAoProduto(*it->second, cfops);
  if (outro) Poe(cdsItens, "INSEREVINCULOPRODUTO", Variant("S"));
  cdsItens.Post();
  PoeQuantidadesAtuais(cdsItens, {produto});
  // The stock update walks the whole list, so the cursor is brought back to the item that was
  // linked.
  cdsItens.Locate("CONTROLEITEM", {Variant(controleItem)});
}

// ---------------------------------------------------------------- after the save

void TForm_Cadastro_NotasEntrada::GuardaXmlImportado() {
  // Runs after the save, for imported invoices only. The upload, the local copy and the
  // confirmation are independent: a standard exception in one is logged or shown, and the next
  // still runs, without undoing the invoice.
  if (vCaminhoxmlimportado.empty() || Txt(cdsDados, "VIAXML") != "S") return;
  const std::string chave = Txt(cdsDados, "CHAVEACESSO");
  const std::filesystem::path origem(vCaminhoxmlimportado);
  // The file goes to the cloud only once the invoice is committed: no object without its invoice.
  try {
    const auto entrada = DataDoCampo(cdsDados.FieldByName("DATAENTRADA").Value()).value_or(Date::Hoje());
    char mes[8];
    // The key groups files by the month of entry, not of issue: an entry in March 2024 gives
    // "032024" and a key of document, EntradaNota, 032024 and file name. Without an entry date
    // today's is used.
    std::snprintf(mes, sizeof mes, "%02d%04d", entrada.Mes(), entrada.Ano());
    const std::string key = DocumentoComparavel(EmpresaCampo("CNPJ")) + "/EntradaNota/" + mes + "/" +
                            origem.filename().string();
    // The path is written to the invoice only after the upload succeeded, so CAMINHOXMLS3 does not
    // point to a file that was not sent. The record is found by access key and supplier together.
    if (qv::core::TS3().Enviar(origem, key)) {
      qv::core::TClasseBase nota("TNotaEntrada");
      nota.SetCarregaSubClasses(false);
      nota.SetFiltro("CHAVEACESSO", qv::core::tcIgual, Variant(chave));
      nota.SetFiltro("CODFORNECEDOR", qv::core::tcIgual, Variant(Int(cdsDados, "CODFORNECEDOR")));
      if (nota.Read()) {
        nota.SetCampo("CAMINHOXMLS3", Variant(key));
        nota.Atualiza();
      }
    }
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Cópia do XML de entrada na nuvem: ") + e.what(), qv::core::TGeral);
  }
  try {
    const auto pasta = qv::os::InstallRoot::DFe() / "XMLImportados";
    std::filesystem::create_directories(pasta);
    // Overwriting lets the same file be imported again, for example after the first invoice was
    // deleted, without the copy failing on the existing name.
    std::filesystem::copy_file(origem, pasta / origem.filename(), std::filesystem::copy_options::overwrite_existing);
  } catch (const std::exception& e) {
    qv::core::API::GravaLog(std::string("Cópia do XML importado: ") + e.what(), qv::core::TGeral);
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocEntradaNota);
  // The confirmation needs an access key and the company setting. The hook, when set, takes the
  // place of the real call.
  if (!chave.empty() && cfg.EntradaNota().manifestaautomaticamente() == "S") {
    try {
      if (manifesta_) manifesta_(chave);
      else TMDeUtils::ManifestarAutomaticamente(chave);
    } catch (const std::exception& e) {
      // The invoice is saved; a confirmation the authority refused is retried from the manifest window.
      API::Mensagem(std::string("A nota foi gravada, mas a manifestação automática falhou: ") + e.what(), TmAviso);
    }
  }
}

}  // namespace qv::compras
