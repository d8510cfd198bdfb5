-- Argument database of the input/output units' formulas: the unit's own inputs and the
-- devices of its loop. Indices are one number: the address on the unit's loop (loop 0,
-- its own) or the input number. No Permission column: every row is offered, and the
-- completion lists are sorted by denotation.

CREATE TABLE Root (
  Denotation  TEXT NOT NULL,
  Description TEXT NOT NULL,
  BusMin      INTEGER NOT NULL,
  BusMax      INTEGER NOT NULL,
  AddrMin     INTEGER NOT NULL,
  AddrMax     INTEGER NOT NULL,
  StatesTable TEXT NOT NULL,
  TypeNum     INTEGER NOT NULL
);
INSERT INTO Root VALUES ('ИПК[]',  'Извещатель комбинированный шлейфа [адрес]', 0, 0,   1, 127, 'StatesIPK',   1);
INSERT INTO Root VALUES ('ИПД[]',  'Извещатель дымовой шлейфа [адрес]',         0, 0,   1, 127, 'StatesIPD',   2);
INSERT INTO Root VALUES ('ИПТ[]',  'Извещатель тепловой шлейфа [адрес]',        0, 0,   1, 127, 'StatesIPT',   3);
INSERT INTO Root VALUES ('ИПР[]',  'Извещатель ручной шлейфа [адрес]',          0, 0,   1, 127, 'StatesIPR',   4);
INSERT INTO Root VALUES ('БВВ[]',  'Блок ввода-вывода шлейфа [адрес]',          0, 0, 129, 227, 'StatesBVV',   1);
INSERT INTO Root VALUES ('Вход[]', 'Вход этого блока [номер]',                  0, 0,   1,   4, 'StatesInput', 32);

CREATE TABLE StatesIPK (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesIPK VALUES ('001', 'Пожар',         'Сработал по дыму или по температуре');
INSERT INTO StatesIPK VALUES ('002', 'Внимание',      'Превышен предварительный порог');
INSERT INTO StatesIPK VALUES ('003', 'Неисправность', 'Неисправность извещателя');
INSERT INTO StatesIPK VALUES ('802', 'Температура',   'Температура, °C');

CREATE TABLE StatesIPD (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesIPD VALUES ('001', 'Пожар',         'Сработал по дыму');
INSERT INTO StatesIPD VALUES ('002', 'Внимание',      'Превышен предварительный порог');
INSERT INTO StatesIPD VALUES ('003', 'Неисправность', 'Неисправность извещателя');
INSERT INTO StatesIPD VALUES ('802', 'Запыленность',  'Запыленность оптической камеры, %');

CREATE TABLE StatesIPT (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesIPT VALUES ('001', 'Пожар',         'Сработал по температуре');
INSERT INTO StatesIPT VALUES ('003', 'Неисправность', 'Неисправность извещателя');
INSERT INTO StatesIPT VALUES ('801', 'Температура',   'Температура, °C');

CREATE TABLE StatesIPR (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesIPR VALUES ('001', 'Пожар',         'Нажата кнопка');
INSERT INTO StatesIPR VALUES ('003', 'Неисправность', 'Неисправность извещателя');

CREATE TABLE StatesBVV (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesBVV VALUES ('021', 'Выход1',        'Включен выход 1');
INSERT INTO StatesBVV VALUES ('022', 'Выход2',        'Включен выход 2');
INSERT INTO StatesBVV VALUES ('003', 'Неисправность', 'Неисправность блока');

CREATE TABLE StatesInput (ID TEXT NOT NULL, Denotation TEXT NOT NULL, Description TEXT NOT NULL);
INSERT INTO StatesInput VALUES ('011', 'Сработка',    'Вход в состоянии сработки');
INSERT INTO StatesInput VALUES ('007', 'Обрыв',       'Обрыв линии входа');
INSERT INTO StatesInput VALUES ('008', 'Замыкание',   'Замыкание линии входа');
INSERT INTO StatesInput VALUES ('004', 'Блокировка',  'Вход блокировки пуска активен');
INSERT INTO StatesInput VALUES ('801', 'Напряжение',  'Напряжение на входе, В x 10');
