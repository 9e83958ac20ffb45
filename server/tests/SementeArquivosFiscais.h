#pragma once
// A company of a tax-file test's own, logged in as the program is, with the documents, people,
// products and closings a test seeds for it as the schema owner, and the GETs of the tax-file
// resources as a workstation sends them.
#include "platform/text/Documentos.h"
#include "server/tests/OwnServer.h"
#include "server/tests/ServerClient.h"
#include "tests/support/GuiaEfd.h"
#include "tests/support/SintegraManual.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace qvtest::fiscal {

// A company of the test's own, logged in as the program is, with the rows a test writes for it as
// the schema owner.
struct Semente {
  // `base`: where the company's key starts (past 2^31 for a company of a server whose keys came that far).
  void Inicia(const qvtest::ServerEnv& env, std::int64_t base = 1650000) {
    env_ = &env;
    empresa_ = base + qvtest::uniqueNumber(2);
    e_ = std::to_string(empresa_);
    sessao_ = qvtest::sessionOfCompany(env, empresa_, empresa_);
    ASSERT_FALSE(sessao_.empty());
    usuario_ = std::stoll(Owner("SELECT usu_cd_usuario FROM sigilo.sessao WHERE emp_cd_empresa = " + e_ +
                                " ORDER BY ses_ts_uso DESC LIMIT 1"));
  }
  // Processed documents stay, as the database protects them: every company is the test's own.
  void Limpa() {
    if (!env_ || e_.empty()) return;
    qvtest::ownerSql(*env_, "DELETE FROM public.sintegra WHERE sin_cd_empresa = " + e_);
    qvtest::ownerSql(*env_, "DELETE FROM public.spedfiscal WHERE spd_cd_empresa = " + e_);
    qvtest::ownerSql(*env_, "DELETE FROM public.ciap WHERE cia_cd_empresa = " + e_);
  }
  std::string Owner(const std::string& sql) const {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }

  // An access key by the layout of the NF-e and CT-e manuals: the state's IBGE code, the year and
  // month of issue (AAMM), the issuer's CNPJ, the model, the series (3 digits), the number (9), the
  // way of issue (1, normal), the random code (8: here "2" and the number) and the check digit by
  // modulus 11, weights 2 to 9 from the right, 0 where the remainder is 0 or 1.
  static std::string ChaveDe(const std::string& cUF, const std::string& anoMes, const std::string& cnpj,
                             const std::string& modelo, int serie, long long numero) {
    char meio[32];
    std::snprintf(meio, sizeof meio, "%03d%09lld1%08lld", serie, numero, 20000000 + numero % 10000000);
    const std::string k = cUF + anoMes.substr(2, 2) + anoMes.substr(5, 2) + qv::text::SemMascaraDocumento(cnpj) + modelo + meio;
    int soma = 0, peso = 2;
    for (auto c = k.rbegin(); c != k.rend(); ++c, peso = peso == 9 ? 2 : peso + 1) soma += (*c - '0') * peso;
    const int resto = soma % 11;
    return k + std::to_string(resto < 2 ? 0 : 11 - resto);
  }
  // The key of a document the company issued in `mes_`, of its CNPJ and its municipality's state.
  std::string ChaveDaEmpresa(const std::string& modelo, long long numero, int serie = 1) const {
    const auto l = qvtest::ownerSql(*env_, "SELECT emp_ds_cnpj, emp_cd_municipio FROM public.empresa WHERE "
                                           "emp_cd_empresa = " + e_);
    return ChaveDe(l.at(0).at(1).substr(0, 2), mes_, l.at(0).at(0), modelo, serie, numero);
  }
  // The key of an NF-e (or of `modelo`) a supplier issued in `mes_`, of its CNPJ and its address's state.
  std::string ChaveDoFornecedor(const std::string& fornecedor, long long numero, const std::string& modelo = "55") const {
    const auto l = qvtest::ownerSql(*env_, "SELECT j.pju_ds_cnpj, e.end_cd_municipio FROM public.pessoa_juridica j "
                                           "JOIN public.pessoa_endereco e ON e.end_cd_pessoa = j.pju_cd_pessoa AND "
                                           "e.end_fl_endereco_principal WHERE j.pju_cd_pessoa = " + fornecedor);
    return l.empty() ? std::string() : ChaveDe(l[0].at(1).substr(0, 2), mes_, l[0].at(0), modelo, 1, numero);
  }

  // The company moved to the municipality `municipio` (of another state) with state registration `ie`:
  // its documents' keys are those it would have issued there, the state's IBGE code (the municipality's
  // first two digits) in the key's first two and the check digit made again.
  void MudaDeEstado(int municipio, const std::string& ie) {
    Owner("UPDATE public.empresa SET emp_cd_municipio = " + std::to_string(municipio) +
          ", emp_ds_inscricaoestadual = '" + ie + "' WHERE emp_cd_empresa = " + e_);
    const std::string cUF = std::to_string(municipio).substr(0, 2);
    const auto chave = [&](const std::string& coluna) {
      return "(SELECT c || CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END FROM (SELECT c, (SELECT sum(substr(c, 44 - i, "
             "1)::integer * (2 + (i - 1) % 8)) FROM generate_series(1, 43) i) AS s FROM (SELECT '" + cUF +
             "' || substr(" + coluna + ", 3, 41) AS c) x) y)";
    };
    for (const auto& [tabela, p, coluna] : {std::tuple{"nfe", "nfe", "nfe_ds_chaveacesso"},
                                           std::tuple{"nfce", "nfc", "nfc_ds_chaveacesso"},
                                           std::tuple{"cte", "cte", "cte_ds_chave"}})
      Owner(std::string("UPDATE public.") + tabela + " SET " + coluna + " = " + chave(coluna) + " WHERE " + p +
            "_cd_empresa = " + e_ + " AND length(" + coluna + ") = 44");
    // The CF-e's code is its key: the documents as issued in the other state, by the owner's road past the
    // guard of processed documents.
    qvtest::ownerSqlSemGuarda(*env_, "UPDATE public.sat SET sat_ds_chaveacesso = " + chave("sat_ds_chaveacesso") +
                                         ", sat_cd_sat = 'CFe' || " + chave("sat_ds_chaveacesso") +
                                         " WHERE sat_cd_empresa = " + e_ + " AND length(sat_ds_chaveacesso) = 44");
  }

  // The company of the manual's worked example: "Padaria São João Ltda" of São Paulo.
  void Empresa(const std::string& cnpj = "12.345.678/0001-95") {
    Owner("INSERT INTO public.rede (red_cd_rede, red_ds_descricao) VALUES (" + e_ + ", 'R') ON CONFLICT DO NOTHING");
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_cd_rede) VALUES (" + e_ +
          ", 'X', 'X', " + e_ + ") ON CONFLICT DO NOTHING");
    Owner("UPDATE public.empresa SET emp_ds_razao = 'Padaria São João Ltda', emp_ds_cnpj = '" + cnpj +
          "', emp_ds_inscricaoestadual = '123.456.785.016', emp_cd_municipio = 3550308, emp_ds_logradouro = 'Rua das "
          "Flores', emp_ds_numero = '100', emp_ds_bairro = 'Centro', emp_ds_cep = '01001-000', emp_ds_fone = "
          "'(11) 3333-4444', emp_ds_responsavel = 'Maria', emp_ds_email = 'padaria@exemplo.com.br' WHERE "
          "emp_cd_empresa = " + e_);
    // A unit of the test's own, under the company's number and with a name no other test looks up:
    // the units are one table for every company, a shared code list whose codes stay 32-bit (a company
    // past 2^31 takes it within them).
    unidade_ = std::to_string(empresa_ % 2000000000);
    Owner("INSERT INTO auxiliares.unidade_medida (uni_cd_unidade, uni_ds_unidade, uni_ds_descricao) VALUES (" + unidade_ +
          ", 'UNTF', 'UNIDADE DOS ARQUIVOS FISCAIS') ON CONFLICT DO NOTHING");
  }
  // A participant of the company's network with a CNPJ, no state registration, in the given state.
  std::string Pessoa(const std::string& cnpj, const std::string& uf, int municipio) {
    const std::string p = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES ('CLIENTE', " +
                                e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
    Owner("INSERT INTO public.pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" + p + ", '" +
          cnpj + "', 'CLIENTE')");
    Owner("INSERT INTO public.pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_ds_bairro, "
          "end_ds_cep, end_cd_municipio, end_ds_uf, end_fl_endereco_principal) VALUES (" + p +
          ", 'P', 'RUA', 'B', '00000000', " + std::to_string(municipio) + ", '" + uf + "', true)");
    return p;
  }
  std::string Produto(int codigo, const std::string& nome) {
    return Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_codigo_externo, pro_cd_unidademedidasaida, "
                 "pro_vl_aliquotaicms) VALUES ('" + nome + "', " + e_ + ", " + std::to_string(codigo) + ", " + unidade_ +
                 ", 18) RETURNING pro_cd_produto");
  }
  // An NF-e issued in March 2024 with its items (product, CFOP key, quantity, value, rate).
  struct Item {
    std::string produto;
    int cfop;
    double quantidade, valor, aliquota;
    std::string cst = "1";  // the key of the ICMS CST ("00")
    double bcSt = 0, st = 0;  // the ST the company retained as substitute
    double ipi = 0;  // the item's IPI, in the note's total
  };
  // `totais` sets more of the header before it is processed ("nfe_vl_totalicmsufdest = 40").
  std::string NFe(int numero, const std::string& dia, const std::string& destinatario, const std::vector<Item>& itens,
                  const std::string& status = "A", const std::string& totais = {}) {
    double total = 0, icms = 0, bcSt = 0, st = 0;
    for (const auto& i : itens) total += i.valor + i.st + i.ipi, icms += i.valor * i.aliquota / 100, bcSt += i.bcSt, st += i.st;
    const std::string n = Owner(
        "INSERT INTO public.nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_fl_ambiente, "
        "nfe_fl_status, nfe_cd_tipooperacaonf, nfe_cd_cfop, nfe_dt_dhemi, nfe_cd_destinatario, nfe_vl_totalnota, "
        "nfe_vl_totalbcicms, nfe_vl_totalicms) VALUES (" + e_ + ", " + std::to_string(numero) + ", 1, 55, 1, NULL"
        ", 1, 243, '" + mes_ + "-" + dia + " 10:00', " + destinatario + ", " + std::to_string(total) + ", " +
        std::to_string(total) + ", " + std::to_string(icms) + ") RETURNING nfe_cd_nfe");
    int k = 0;
    for (const auto& i : itens)
      Owner("INSERT INTO public.nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_cst, "
            "nit_cd_cstorigem, nit_cd_unidade, nit_qt_quantidade, nit_vl_total, nit_vl_bcicms, nit_pc_aliquotaicms, "
            "nit_vl_icms) VALUES (" + n + ", " + std::to_string(++k) + ", " + i.produto + ", " + std::to_string(i.cfop) +
            ", " + i.cst + ", 1, " + unidade_ + ", " + std::to_string(i.quantidade) + ", " + std::to_string(i.valor) +
            ", " + std::to_string(i.aliquota > 0 ? i.valor : 0.0) + ", " + std::to_string(i.aliquota) + ", round(" + std::to_string(i.valor) + " * " +
            std::to_string(i.aliquota) + " / 100, 2))");
    if (st > 0) {
      k = 0;
      for (const auto& i : itens)
        Owner("UPDATE public.nfe_item SET nit_vl_bcicmsst = " + std::to_string(i.bcSt) + ", nit_vl_icmsst = " +
              std::to_string(i.st) + " WHERE nit_cd_nfe = " + n + " AND nit_cd_controleitem = " + std::to_string(++k));
      Owner("UPDATE public.nfe SET nfe_vl_totalbcicmsst = " + std::to_string(bcSt) + ", nfe_vl_totalicmsst = " +
            std::to_string(st) + " WHERE nfe_cd_nfe = " + n);
    }
    k = 0;
    for (const auto& i : itens)
      if (++k, i.ipi > 0)
        Owner("UPDATE public.nfe_item SET nit_vl_valoripi = " + std::to_string(i.ipi) + " WHERE nit_cd_nfe = " + n +
              " AND nit_cd_controleitem = " + std::to_string(k));
    Owner("UPDATE public.nfe SET nfe_ds_chaveacesso = '" + ChaveDaEmpresa("55", numero) + "' WHERE nfe_cd_nfe = " + n);
    if (!totais.empty()) Owner("UPDATE public.nfe SET " + totais + " WHERE nfe_cd_nfe = " + n);
    // Items go in while the note is still open; then it is processed.
    if (pisCofinsBasicos_) {
      PisCofinsBasicos("nfe_item", "nit", "_pc_aliquotapis", "_pc_aliquotacofins", n);
      Owner("UPDATE public.nfe SET (nfe_vl_totalpis, nfe_vl_totalcofins) = (SELECT sum(nit_vl_pis), sum(nit_vl_cofins) "
            "FROM public.nfe_item WHERE nit_cd_nfe = " + n + ") WHERE nfe_cd_nfe = " + n);
    }
    Owner("UPDATE public.nfe SET nfe_fl_status = '" + status + "' WHERE nfe_cd_nfe = " + n);
    return n;
  }
  // The inventory closing of 31 December 2023: `quantidade` of `produto` at `custo`.
  std::string Fechamento(const std::string& produto, double quantidade, double custo) {
    const std::string f = Owner("INSERT INTO public.estoque_inventario (esi_dt_inclusao, esi_dt_data, esi_cd_empresa) "
                                "VALUES ('2024-01-02', '2023-12-31', " + e_ + ") RETURNING esi_cd_estoque_inventario");
    Owner("INSERT INTO public.estoque_inventario_item (efi_cd_estoque_inventario, efi_cd_produto, efi_vl_custo, "
          "efi_vl_quantidadeperiodo, efi_vl_quantidadeatual) VALUES (" + f + ", " + produto + ", " + std::to_string(custo) +
          ", " + std::to_string(quantidade) + ", " + std::to_string(quantidade) + ")");
    return f;
  }
  // The month's stored documents for the package: two NF-e on two days (one kept as Base64, with its
  // event), an NFC-e of each environment and an inbound note whose XML the manifest downloaded.
  void Documentos() {
    Empresa("98.765.432/0001-98");
    const std::string cliente = Pessoa("22.222.222/0001-91", "SP", 3550308);
    const std::string a = Produto(10, "PAO");
    Owner("UPDATE public.nfe SET nfe_ds_chaveacesso = '" + Chave('1') +
          "', nfe_tx_xml = '<nfeProc>1</nfeProc>' WHERE nfe_cd_nfe = " + NFe(1, "05", cliente, {{a, 243, 1, 10, 18}}));
    Owner("UPDATE public.nfe SET nfe_ds_chaveacesso = '" + Chave('2') + "', nfe_tx_xml = encode(convert_to("
          "'<nfeProc>2</nfeProc>', 'UTF8'), 'base64'), nfe_tx_xmlevento = '<procEventoNFe>c</procEventoNFe>' WHERE "
          "nfe_cd_nfe = " + NFe(2, "20", cliente, {{a, 243, 1, 10, 18}}, "C"));
    for (const auto& [digito, ambiente] : {std::pair{'3', 1}, std::pair{'4', 2}})
      Owner("INSERT INTO public.nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
            "nfc_dh_emissao, nfc_ds_chaveacesso, nfc_tx_xml, nfc_vl_totalnota) VALUES (" + e_ + ", " +
            std::to_string(ambiente) + ", 'A', 1, " + std::to_string(ambiente) + ", '2024-03-05 12:00', '" +
            Chave(digito) + "', '<nfeProc>" + Chave(digito) + "</nfeProc>', 5)");
    Owner("INSERT INTO public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
          "nen_dt_emissao, nen_cd_modelo, nen_ds_chave) VALUES (" + e_ + ", 9, 1, " + cliente +
          ", '2024-03-11', '2024-03-09', 55, '" + Chave('5') + "')");
    Owner("INSERT INTO public.manifesto_nfe (mnf_cd_empresa, mnf_ds_chaveacesso, mnf_tx_xml) VALUES (" + e_ + ", '" +
          Chave('5') + "', '<nfeProc>5</nfeProc>')");
  }
  // ---- what the SPED Fiscal reads beside the documents ----
  // The key of a code table's row by its code: a CFOP ("2551"), an ICMS CST ("40").
  // A CFOP the shared table lacks is added under a key of the tests' own range (10000 on).
  std::string Cfop(const std::string& codigo) const {
    Owner("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao, cfo_fl_tipo, cfo_cd_iddest, "
          "cfo_fl_movimenta_estoque) SELECT " + std::to_string(10000 + std::stoi(codigo)) + ", '" + codigo.substr(0, 1) +
          "." + codigo.substr(1) + "', 'CFOP " + codigo + "', '" + (codigo[0] < '5' ? "E" : "S") + "', " +
          (codigo[0] == '2' || codigo[0] == '6' ? "2" : "1") + ", 'N' WHERE NOT EXISTS (SELECT 1 FROM auxiliares.cfop "
          "WHERE replace(cfo_ds_cfop, '.', '') = '" + codigo + "') ON CONFLICT DO NOTHING");
    return Owner("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE replace(cfo_ds_cfop, '.', '') = '" + codigo +
                 "' ORDER BY 1 LIMIT 1");
  }
  // An analytic account of the company's chart (nature 04, level 4) included on 2 January 2024;
  // `alteracao` is SQL ("NULL" or a quoted date).
  std::string Conta(const std::string& codigo, const std::string& nome, const std::string& alteracao) const {
    return Owner("INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, "
                 "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_dt_alteracao, "
                 "pcc_fl_permite_excluir, pcc_ds_natureza_operacao, pcc_cd_empresa, pcc_fl_ind_tipo) VALUES ('" +
                 codigo + "', '" + nome + "', 0, 4, 'A', '2024-01-02', " + alteracao + ", 'S', '04', " + e_ +
                 ", 'A') RETURNING pcc_cd_pcc");
  }
  // The company's CFOP register books the CFOP to the account.
  void ContaDoCfop(const std::string& cfop, const std::string& conta) const {
    Owner("INSERT INTO public.cfop_cliente (cfp_cd_cfop, cfp_fl_movimenta_estoque, cfp_fl_altera_estoque, "
          "cfp_cd_plano_contas_contabil, cfp_cd_empresa, cfp_fl_desativa_vl_aprox_tributos) VALUES (" + Cfop(cfop) +
          ", 'N', 'N', " + conta + ", " + e_ + ", 'N')");
  }
  std::string Cst(const std::string& codigo) const {
    return Owner("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '" + codigo + "' ORDER BY 1 LIMIT 1");
  }
  void Contador() {
    Owner("INSERT INTO public.contador (con_ds_fantasia, con_ds_razao, con_ds_crc, con_ds_logradouro, con_ds_cep, "
          "con_ds_numero, con_ds_bairro, con_cd_municipio, con_cd_empresa, con_ds_cpf, con_ds_responsavel, "
          "con_ds_telefone1, con_ds_email) VALUES ('CONTABIL', 'Contábil Ltda', '1SP123456', 'Rua do Contador', "
          "'01002-000', '20', 'Sé', 3550308, " + e_ + ", '123.456.789-09', 'Carlos Contador', '(11) 4444-5555', "
          "'contador@exemplo.com.br')");
  }
  // The company's SPED options, as the window stores them.
  void Configuracao(const std::string& json) {
    Owner("INSERT INTO public.empresa_configuracao (emc_cd_empresa, emc_tx_spedfiscal) VALUES (" + e_ + ", '" + json +
          "') ON CONFLICT (emc_cd_empresa) DO UPDATE SET emc_tx_spedfiscal = EXCLUDED.emc_tx_spedfiscal");
  }
  std::string Produto(int codigo, const std::string& nome, int tipo) {
    const std::string p = Produto(codigo, nome);
    Owner("UPDATE public.produto SET pro_cd_tipo = " + std::to_string(tipo) + " WHERE pro_cd_produto = " + p);
    return p;
  }
  // An NFC-e of the month with its items, authorised.
  std::string NFCe(int numero, const std::string& dia, const std::vector<Item>& itens) {
    double total = 0;
    for (const auto& i : itens) total += i.valor;
    const std::string n = Owner(
        "INSERT INTO public.nfce (nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, nfc_cd_numero, "
        "nfc_dh_emissao, nfc_ds_chaveacesso, nfc_vl_totalnota) VALUES (" + e_ + ", 1, NULL, 1, " + std::to_string(numero) +
        ", '" + mes_ + "-" + dia + " 12:00', '" + ChaveDaEmpresa("65", numero) + "', " + std::to_string(total) +
        ") RETURNING nfc_cd_nfce");
    for (const auto& i : itens)
      Owner("INSERT INTO public.nfce_item (nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_cst, nci_cd_cstorigem, "
            "nci_cd_unidade, nci_qt_quantidade, nci_vl_total, nci_vl_bcicms, nci_pc_icms, nci_vl_icms) VALUES (" + n +
            ", " + i.produto + ", " + std::to_string(i.cfop) + ", " + i.cst + ", 1, " + unidade_ + ", " +
            std::to_string(i.quantidade) + ", " + std::to_string(i.valor) + ", " +
            std::to_string(i.aliquota > 0 ? i.valor : 0.0) + ", " + std::to_string(i.aliquota) + ", round(" +
            std::to_string(i.valor) + " * " + std::to_string(i.aliquota) + " / 100, 2))");
    if (pisCofinsBasicos_) PisCofinsBasicos("nfce_item", "nci", "_pc_pis", "_pc_cofins", n);
    Owner("UPDATE public.nfce SET nfc_fl_status = 'A' WHERE nfc_cd_nfce = " + n);
    return n;
  }
  // An inbound note of the month (model 55, series 1) with its items, numbered 1, 2, ...
  std::string NotaEntrada(int numero, const std::string& dia, const std::string& fornecedor,
                          const std::vector<Item>& itens) {
    double total = 0;
    for (const auto& i : itens) total += i.valor;
    const std::string n = Owner(
        "INSERT INTO public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
        "nen_dt_emissao, nen_cd_modelo, nen_ds_chave, nen_vl_nota) VALUES (" + e_ + ", " + std::to_string(numero) +
        ", 1, " + fornecedor + ", '" + mes_ + "-" + dia + "', '" + mes_ + "-" + dia + "', 55, '" + ChaveDoFornecedor(fornecedor, numero) +
        "', " + std::to_string(total) + ") RETURNING nen_cd_nota_entrada");
    int k = 0;
    for (const auto& i : itens)
      Owner("INSERT INTO public.notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
            "nei_cd_cst, nei_cd_cstorigem, nei_cd_unidade, nei_qt_quantidade, nei_vl_unitario, nei_vl_totalliquido, "
            "nei_vl_bcicms, nei_pc_icms, nei_vl_icms) VALUES (" + n + ", " + std::to_string(++k) + ", " + i.produto + ", " +
            std::to_string(i.cfop) + ", " + i.cst + ", 1, " + unidade_ + ", " + std::to_string(i.quantidade) + ", " +
            std::to_string(i.valor / i.quantidade) + ", " + std::to_string(i.valor) + ", " +
            std::to_string(i.aliquota > 0 ? i.valor : 0.0) + ", " + std::to_string(i.aliquota) + ", round(" +
            std::to_string(i.valor) + " * " + std::to_string(i.aliquota) + " / 100, 2))");
    return n;
  }
  // A CIAP entry of `tipo` for the asset, moved on `movimento`, with one item per (note, item, ICMS),
  // its cost centre, account and adjustment code the company's own.
  struct ItemCiap {
    std::string nota;
    int controle;
    std::string produto;
    double icms;
  };
  std::string Ciap(int tipo, const std::string& movimento, const std::string& ativo, const std::vector<ItemCiap>& itens,
                   const std::string& conclusao = "NULL") {
    const std::string centro = Owner(
        "INSERT INTO public.centro_custo (cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
        "cec_fl_fixo) VALUES (7, 'Produção', 'S', " + e_ + ", 'N') RETURNING cec_cd_centro_custo");
    const std::string conta = Owner(
        "INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, "
        "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, "
        "pcc_ds_natureza_operacao, pcc_cd_empresa, pcc_fl_ind_tipo) VALUES ('1.2.3.01', 'Máquinas e equipamentos', 0, 4, 'A', '2024-01-02', 'S', '01', " + e_ +
        ", 'A') RETURNING pcc_cd_pcc");
    Owner("INSERT INTO auxiliares.ajuste_apuracao (aap_cd_aap, aap_ds_codigo, aap_ds_descricao) VALUES (" + unidade_ +
          ", 'SP029999', 'CRÉDITO DO CIAP DOS TESTES') ON CONFLICT DO NOTHING");
    double total = 0;
    for (const auto& i : itens) total += i.icms;
    const std::string c = Owner(
        "INSERT INTO public.ciap (cia_cd_empresa, cia_dt_movimento, cia_cd_prod_ativoimobilizado, "
        "cia_ds_funcao, cia_cd_centro_custo, cia_cd_tipo_ativoimobilizado, cia_vl_valortotal, cia_dt_conclusao, "
        "cia_cd_codigoajapurado, cia_ds_desccomplajapurado, cia_cd_plano_contabil) VALUES "
        "(" + e_ + ", '" + movimento + "', " + ativo + ", 'FORNO DA PRODUÇÃO', " +
        centro + ", " + std::to_string(tipo) + ", " + std::to_string(total) + ", " + conclusao + ", " + unidade_ +
        ", 'CIAP DO FORNO', " + conta + ") RETURNING cia_cd_ciap");
    for (const auto& i : itens)
      Owner("INSERT INTO public.ciap_item (cii_cd_ciap, cii_cd_documento, cii_cd_controle_documento, cii_dt_inclusao, "
            "cii_cd_prod_ativoimobilizado, cii_vl_valor_icms, cii_vl_valor_icms_st, cii_vl_valor_icms_frete) VALUES (" + c +
            ", " + i.nota + ", " + std::to_string(i.controle) + ", '" + movimento + "', " + i.produto + ", " +
            std::to_string(i.icms) + ", 0, 0)");
    return c;
  }
  // The items of a document still open taxed by PIS and COFINS at the non-cumulative basic rates
  // (CST 01, 1,65 % and 7,6 % of the item's value).
  void PisCofinsBasicos(const std::string& tabela, const std::string& p, const std::string& aliquotaPis,
                        const std::string& aliquotaCofins, const std::string& documento) const {
    Owner("UPDATE public." + tabela + " SET " + p + "_cd_cstpis = (SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE "
          "cpi_ds_cstpis = '01' ORDER BY 1 LIMIT 1), " + p + "_cd_cstcofins = (SELECT cco_cd_cstcofins FROM "
          "auxiliares.cstcofins WHERE cco_ds_cstcofins = '01' ORDER BY 1 LIMIT 1), " + p + "_vl_bcpis = " + p +
          "_vl_total, " + p + "_vl_bccofins = " + p + "_vl_total, " + p + aliquotaPis + " = 1.65, " + p +
          aliquotaCofins + " = 7.6, " + p + "_vl_pis = round(" + p + "_vl_total * 0.0165, 2), " + p +
          "_vl_cofins = round(" + p + "_vl_total * 0.076, 2) WHERE " + p + "_cd_" + (p == "nit" ? "nfe" : "nfce") +
          " = " + documento);
  }
  // A person with a CPF, no state registration, in the given state.
  std::string PessoaFisica(const std::string& cpf, const std::string& uf, int municipio) {
    const std::string p = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa) VALUES ('CONSUMIDOR', " +
                                e_ + ", " + e_ + ") RETURNING pes_cd_pessoa");
    Owner("INSERT INTO public.pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + p + ", '" + cpf + "')");
    Owner("INSERT INTO public.pessoa_endereco (end_cd_pessoa, end_ds_descricao, end_ds_logradouro, end_ds_bairro, "
          "end_ds_cep, end_cd_municipio, end_ds_uf, end_fl_endereco_principal) VALUES (" + p +
          ", 'P', 'RUA', 'B', '00000000', " + std::to_string(municipio) + ", '" + uf + "', true)");
    return p;
  }
  // A CF-e SAT of the company's point of sale, stored as its XML: the equipment's serial number, the
  // number, the day of the month, its status and its items (CFOP, origin and CST, rate, vItem, vICMS).
  // With `cstPisCofins` the item carries its PIS and COFINS groups of the CF-e SAT's layout: 01 and 02
  // by rate (PISAliq, COFINSAliq: 1,65 % and 7,6 %, the layout's rates as fractions), 03 by quantity
  // (PISQtde, COFINSQtde: `quantidade` units at `porUnidade` and five times that), 04 to 09 untaxed (PISNT).
  struct ItemCfe {
    std::string cfop, cst;
    double aliquota, valor, icms;
    std::string cstPisCofins = {};
    double quantidade = 0, porUnidade = 0;
  };
  static constexpr const char* kSat = "900000102";
  std::string ChaveCfe(int numero) const {
    std::string cnpj = qv::text::SemMascaraDocumento(Owner("SELECT emp_ds_cnpj FROM public.empresa WHERE emp_cd_empresa = " + e_));
    char n[8];
    std::snprintf(n, sizeof n, "%06d", numero);
    // The random code (cNF) is the test company's number: two tests' CF-e are two keys.
    char cnf[8];
    std::snprintf(cnf, sizeof cnf, "%06lld", static_cast<long long>(empresa_ % 1000000));
    const std::string cUF = Owner("SELECT emp_cd_municipio FROM public.empresa WHERE emp_cd_empresa = " + e_).substr(0, 2);
    std::string chave = cUF + mes_.substr(2, 2) + mes_.substr(5, 2) + cnpj + "59" + kSat + n + cnf;
    int digito = 0;
    qv::text::DigitoChave(chave, digito);
    return chave + std::to_string(digito);
  }
  void Cfe(int numero, const std::string& dia, const std::string& status, const std::vector<ItemCfe>& itens) {
    double total = 0, icms = 0, pis = 0, cofins = 0;
    std::string det;
    int k = 0;
    for (const auto& i : itens) {
      total += i.valor, icms += i.icms;
      char valores[160];
      // The layout's group: ICMS00 for a taxed situation, ICMS40 for one without the tax's rate.
      const std::string grupo = i.aliquota > 0 ? "ICMS00" : "ICMS40";
      std::snprintf(valores, sizeof valores, "<vItem>%.2f</vItem></prod><imposto><ICMS><%s><Orig>%c</Orig><CST>%s</CST>",
                    i.valor, grupo.c_str(), i.cst[0], i.cst.substr(1).c_str());
      char imposto[80] = "";
      if (i.aliquota > 0) std::snprintf(imposto, sizeof imposto, "<pICMS>%.2f</pICMS><vICMS>%.2f</vICMS>", i.aliquota, i.icms);
      std::string pisCofins;
      if (!i.cstPisCofins.empty()) {
        char g[480];
        const std::string& c = i.cstPisCofins;
        if (c == "01" || c == "02") {
          const double vPis = std::round(i.valor * 1.65) / 100, vCofins = std::round(i.valor * 7.6) / 100;
          pis += vPis, cofins += vCofins;
          std::snprintf(g, sizeof g, "<PIS><PISAliq><CST>%s</CST><vBC>%.2f</vBC><pPIS>0.0165</pPIS><vPIS>%.2f</vPIS></PISAliq>"
                        "</PIS><COFINS><COFINSAliq><CST>%s</CST><vBC>%.2f</vBC><pCOFINS>0.0760</pCOFINS><vCOFINS>%.2f"
                        "</vCOFINS></COFINSAliq></COFINS>", c.c_str(), i.valor, vPis, c.c_str(), i.valor, vCofins);
        } else if (c == "03") {
          const double vPis = i.quantidade * i.porUnidade, vCofins = i.quantidade * i.porUnidade * 5;
          pis += vPis, cofins += vCofins;
          std::snprintf(g, sizeof g, "<PIS><PISQtde><CST>03</CST><qBCProd>%.4f</qBCProd><vAliqProd>%.4f</vAliqProd><vPIS>%.2f"
                        "</vPIS></PISQtde></PIS><COFINS><COFINSQtde><CST>03</CST><qBCProd>%.4f</qBCProd><vAliqProd>%.4f"
                        "</vAliqProd><vCOFINS>%.2f</vCOFINS></COFINSQtde></COFINS>", i.quantidade, i.porUnidade, vPis,
                        i.quantidade, i.porUnidade * 5, vCofins);
        } else {
          std::snprintf(g, sizeof g, "<PIS><PISNT><CST>%s</CST></PISNT></PIS><COFINS><COFINSNT><CST>%s</CST></COFINSNT>"
                        "</COFINS>", c.c_str(), c.c_str());
        }
        pisCofins = g;
      }
      det += "<det nItem=\"" + std::to_string(++k) + "\"><prod><CFOP>" + i.cfop + "</CFOP>" + valores + imposto + "</" +
             grupo + "></ICMS>" + pisCofins + "</imposto></det>";
    }
    char totais[240];
    std::snprintf(totais, sizeof totais, "<total><ICMSTot><vICMS>%.2f</vICMS><vProd>%.2f</vProd><vDesc>0.00</vDesc>"
                  "<vPIS>%.2f</vPIS><vCOFINS>%.2f</vCOFINS><vOutro>0.00</vOutro></ICMSTot><vCFe>%.2f</vCFe></total>",
                  icms, total, pis, cofins, total);
    const std::string chave = ChaveCfe(numero);
    char nCfe[8];
    std::snprintf(nCfe, sizeof nCfe, "%06d", numero);
    const std::string xml = "<CFe><infCFe Id=\"CFe" + chave + "\"><ide><nserieSAT>" + kSat + "</nserieSAT><nCFe>" + nCfe +
                            "</nCFe></ide><dest><CPF>11144477735</CPF></dest>" + det + totais + "</infCFe></CFe>";
    Owner("INSERT INTO public.sat (sat_cd_sat, sat_cd_empresa, sat_cd_numero, sat_cd_serie, sat_dh_emissao, "
          "sat_vl_totalnota, sat_fl_status, sat_ds_chaveacesso, sat_tx_xml) VALUES ('CFe" + chave + "', " + e_ + ", " +
          std::to_string(numero) + ", " + kSat + ", '" + mes_ + "-" + dia + " 15:00', " + std::to_string(total) + ", '" +
          status + "', '" + chave + "', '" + xml + "')");
  }
  // A carrier's CT-e the company took (a received note of model 57), of `valor`, PIS and COFINS of
  // situation 50 on all of it, carrying the goods of `natureza` (IND_NAT_FRT: 0 a sale whose freight the
  // company bears as seller, 1 one whose freight the buyer bears, 2 a purchase).
  std::string CteTomado(int numero, const std::string& dia, const std::string& carrier, double valor, int natureza) {
    const std::string cst = "(SELECT cpi_cd_cstpis FROM auxiliares.cstpis WHERE cpi_ds_cstpis = '50' ORDER BY 1 LIMIT 1)";
    const std::string cstCofins =
        "(SELECT cco_cd_cstcofins FROM auxiliares.cstcofins WHERE cco_ds_cstcofins = '50' ORDER BY 1 LIMIT 1)";
    const std::string v = std::to_string(valor);
    const std::string n = Owner(
        "INSERT INTO public.nfsentrada (nse_cd_empresa, nse_cd_modelo, nse_ds_serie, nse_ds_sub_serie, nse_ds_numero, "
        "nse_dt_emissao, nse_dt_entrada, nse_cd_codfornecedor, nse_cd_cfop, nse_vl_servico, nse_vl_servico_liquido, "
        "nse_cd_natureza_frete, nse_ds_chave) VALUES (" + e_ + ", 57, '1', '1', '" + std::to_string(numero) + "', '" +
        mes_ + "-" + dia + "', '" + mes_ + "-" + dia + "', " + carrier + ", " + Cfop("1353") + ", " + v + ", " + v + ", " +
        std::to_string(natureza) + ", '" + ChaveDoFornecedor(carrier, numero, "57") + "') RETURNING nse_cd_nes");
    Owner("INSERT INTO public.nfsentrada_item (nsi_cd_nse, nsi_cd_controle, nsi_ds_descricao, nsi_vl_valorbruto, "
          "nsi_cd_cfop, nsi_cd_cstpis, nsi_vl_bcpis, nsi_vl_aliquotapis, nsi_cd_cstcofins, nsi_vl_bccofins, "
          "nsi_vl_aliquotacofins) VALUES (" + n + ", 1, 'TRANSPORTE', " + v + ", " + Cfop("1353") + ", " + cst + ", " + v +
          ", 1.65, " + cstCofins + ", " + v + ", 7.6)");
    return n;
  }

  // A CT-e the company issued in `mes_`, authorised with its key: its taker by the layout's toma (0 the
  // sender, 1 the dispatcher, 2 the receiver, 3 the recipient, 4 another), each of those parties `pessoa`.
  std::string CteEmitido(int numero, const std::string& dia, const std::string& pessoa, double valor, int toma = 0) {
    const std::string cte = Owner(
        "INSERT INTO public.cte (cte_cd_empresa, cte_fl_ambiente, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, "
        "cte_cd_cfop, cte_vl_vtprest, cte_cd_toma, cte_cd_rem, cte_cd_dest, cte_cd_codtoma) VALUES (" + e_ + ", 1, 57, 1, " +
        std::to_string(numero) + ", '" + mes_ + "-" + dia + " 09:00', " + Cfop("5353") + ", " + std::to_string(valor) +
        ", " + std::to_string(toma) + ", " + pessoa + ", " + pessoa + ", " + pessoa + ") RETURNING cte_cd_cte");
    Owner("UPDATE public.cte SET cte_ds_chave = '" + ChaveDaEmpresa("57", numero) + "', cte_fl_status = 'A' WHERE "
          "cte_cd_cte = " + cte);
    return cte;
  }
  // A CT-e OS the company issued in `mes_` to the taker `tomador`, authorised with its key.
  std::string CteOsEmitido(int numero, const std::string& dia, const std::string& tomador, double valor) {
    const std::string cteos = Owner(
        "INSERT INTO public.cteos (cto_cd_empresa, cto_fl_ambiente, cto_cd_modelo, cto_ds_serie, cto_cd_numero, "
        "cto_dt_dhemi, cto_cd_cfop, cto_vl_total, cto_cd_tomador) VALUES (" + e_ + ", 1, 67, '1', " +
        std::to_string(numero) + ", '" + mes_ + "-" + dia + " 09:00', " + Cfop("5357") + ", " + std::to_string(valor) +
        ", " + tomador + ") RETURNING cto_cd_cto");
    Owner("UPDATE public.cteos SET cto_ds_chave = '" + ChaveDaEmpresa("67", numero) + "', cto_fl_status = 'A' WHERE "
          "cto_cd_cto = " + cteos);
    return cteos;
  }

  // ---- the month of every document: March 2024 of the worked company of São Paulo ----
  // An NF-e with ST retained for Minas Gerais, an NF-e to a final consumer of Rio de Janeiro with its
  // DIFAL and FCP, two CF-e SAT of one day (one cancelled), a CIAP asset in its third parcel recorded
  // after the files of its first two months went out (with a taxed sale in February), and the CT-e of a
  // sale's freight and of a purchase's.
  struct MesCompleto {
    std::string clienteMg, consumidorRj, carrier, ativo;
  };
  MesCompleto Completo() {
    Empresa();
    Contador();
    MesCompleto m;
    m.clienteMg = Pessoa("33.333.333/0001-91", "MG", 3106200);
    m.consumidorRj = PessoaFisica("111.444.777-35", "RJ", 3304557);
    const std::string clienteSp = Pessoa("22.222.222/0001-91", "SP", 3550308);
    m.carrier = Pessoa("55.555.555/0001-91", "PR", 4106902);
    const std::string produto = Produto(10, "PAO");
    const std::string forno = Produto(50, "FORNO", 8);
    // January: the oven bought (ICMS 480,00), whose entry is recorded only on 5 March.
    mes_ = "2024-01";
    const std::string nota = NotaEntrada(900, "10", m.carrier, {{forno, std::stoi(Cfop("2551")), 1, 4000, 12}});
    m.ativo = Ciap(0, "2024-01-10", forno, {{nota, 1, forno, 480}});
    Owner("UPDATE public.ciap SET cia_dt_inclusao = '2024-03-05' WHERE cia_cd_ciap = " + m.ativo);
    // The files of January and February went out before it.
    Owner("INSERT INTO public.spedfiscal (spd_cd_empresa, spd_dt_sped, spd_vl_saldocredor, spd_fl_modificadomanualmente, "
          "spd_dt_geracao) VALUES (" + e_ + ", '2024-01-01', 0, 0, '2024-02-10'), (" + e_ + ", '2024-02-01', 0, 0, "
          "'2024-03-01')");
    // February: one taxed sale of 1.000,00.
    mes_ = "2024-02";
    NFe(1, "20", clienteSp, {{produto, std::stoi(Cfop("5102")), 1, 1000, 18}});
    // March.
    mes_ = "2024-03";
    NFe(10, "05", m.clienteMg, {{produto, std::stoi(Cfop("6403")), 10, 1000, 12, Cst("10"), 1400, 132}});
    NFe(11, "06", m.consumidorRj, {{produto, std::stoi(Cfop("6108")), 1, 500, 12}}, "A",
        "nfe_vl_totalicmsufdest = 40, nfe_vl_totalfcpufdest = 10, nfe_vl_totalicmsufremet = 0");
    Cfe(123, "12", "A", {{"5102", "000", 18, 24, 4.32}, {"5405", "060", 0, 6, 0}});
    Cfe(124, "12", "C", {{"5102", "000", 18, 10, 1.80}});
    CteTomado(321, "14", m.carrier, 200, 0);
    CteTomado(322, "15", m.carrier, 100, 2);
    return m;
  }

  std::string PedidoSped(int mes, int ano, int finalidade, const std::string& inventario, int motivo) const {
    return "SpedFiscal/" + e_ + "/" + std::to_string(mes) + "/" + std::to_string(ano) + "/" + std::to_string(finalidade) +
           "/" + inventario + "/" + std::to_string(motivo) + "/" + std::to_string(usuario_) + "/7";
  }
  static std::string Chave(char digito) { return std::string(44, digito); }

  struct Resposta {
    int status = 0;
    std::string corpo, erro;
  };
  // A GET as a workstation sends it, with the session; `porta` 0 is the fixture's server.
  Resposta Get(const std::string& caminho, const std::string& sessao, int porta = 0, const std::string& usuario = {},
               const std::string& senha = {}) const {
    httplib::Client c(env_->host, porta ? porta : env_->port);
    c.set_basic_auth(usuario.empty() ? env_->user : usuario, senha.empty() ? env_->password : senha);
    c.set_read_timeout(std::chrono::seconds(120));
    auto r = c.Get(env_->prefix() + caminho, {{"SecaoID", sessao}});
    Resposta a;
    if (!r) return a;
    a.status = r->status;
    a.corpo = r->body;
    if (r->status != 200 && r->status != 204) {
      const auto j = nlohmann::json::parse(r->body, nullptr, false);
      if (j.is_object()) a.erro = j.value("erro", "");
    }
    // Every tax file the server writes is read a second time by its publication's layout, apart from the
    // program's tables: the Guias Práticos' registers, the Sintegra manual's records.
    if (r->status == 200) {
      if (caminho.starts_with("SpedFiscal/"))
        qvtest::efd::LeArquivoEfd(a.corpo, qvtest::efd::GuiaIcmsIpi(), {'0', 'B', 'C', 'D', 'E', 'G', 'H', 'K', '1', '9'});
      else if (caminho.starts_with("Spedcontribuicoes/"))
        qvtest::efd::LeArquivoEfd(a.corpo, qvtest::efd::GuiaContribuicoes(),
                                  {'0', 'A', 'C', 'D', 'F', 'I', 'M', 'P', '1', '9'});
      else if (caminho.starts_with("sintegra/"))
        qvtest::sintegra::LeSintegra(a.corpo);
    }
    return a;
  }
  std::string Sintegra(int finalidade, const std::string& fechamento) const {
    return "sintegra/" + e_ + "/3/2024/" + std::to_string(finalidade) + "/" + fechamento + "/" +
           std::to_string(usuario_) + "/7";
  }
  std::string Pacote(const std::string& inicio, const std::string& fim, int retorno, int separacao,
                     const std::string& marcas) const {
    return "fechamentomensal/" + e_ + "/" + inicio + "/" + fim + "/1/" + std::to_string(retorno) + "/" +
           std::to_string(separacao) + "/0/" + std::to_string(usuario_) + "/7/" + marcas;
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::int64_t empresa_ = 0, usuario_ = 0;
  std::string e_, sessao_, unidade_;
  std::string mes_ = "2024-03";
  bool pisCofinsBasicos_ = false;  // the documents seeded next carry PIS and COFINS  // the month of the documents seeded next
};


}  // namespace qvtest::fiscal
