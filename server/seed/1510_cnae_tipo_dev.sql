-- Development rows of the CNAE subclasses (IBGE's CNAE 2.3, code without its separators), so a fresh
-- local run can name a company's activities and a service's CNAE, which an NFS-e item requires. The
-- whole table is the authorities' to publish; these are a few of the service activities.
INSERT INTO auxiliares.cnae_tipo (can_cd_cnae, can_ds_descricao) VALUES
  (4520001, 'SERVIÇOS DE MANUTENÇÃO E REPARAÇÃO MECÂNICA DE VEÍCULOS AUTOMOTORES'),
  (6201501, 'DESENVOLVIMENTO DE PROGRAMAS DE COMPUTADOR SOB ENCOMENDA'),
  (6202300, 'DESENVOLVIMENTO E LICENCIAMENTO DE PROGRAMAS DE COMPUTADOR CUSTOMIZÁVEIS'),
  (6204000, 'CONSULTORIA EM TECNOLOGIA DA INFORMAÇÃO'),
  (6920601, 'ATIVIDADES DE CONTABILIDADE'),
  (7020400, 'ATIVIDADES DE CONSULTORIA EM GESTÃO EMPRESARIAL, EXCETO CONSULTORIA TÉCNICA ESPECÍFICA'),
  (9511800, 'REPARAÇÃO E MANUTENÇÃO DE COMPUTADORES E DE EQUIPAMENTOS PERIFÉRICOS')
ON CONFLICT DO NOTHING;
